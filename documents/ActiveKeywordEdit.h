#pragma once
// The keyword field of the document form: the form registers it when it is built and clears it when it
// goes, so that "nächstes Keyword erfassen" can put the caret into it. The pointer does not own the
// field and becomes null by itself when the field is destroyed. User-interface thread only.

class QWidget;

QWidget* GetActiveKeywordEdit();
void SetActiveKeywordEdit(QWidget* edit);
