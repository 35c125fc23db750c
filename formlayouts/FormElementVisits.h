#pragma once
// The answers of the texts, lines and bitmaps of a form layout to the visitors of form layouts: the
// drawing visitor makes them draw themselves, the XML-export visitor writes their exported properties.

class CSpider;
class CTreeEntry;

// True when the visit is complete (the XML export); false when the base visit is still to run.
bool AnswerFormElementVisitor(CTreeEntry* element, CSpider* visitor);
