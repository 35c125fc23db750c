// The XML form of the form-layout elements, as it travels on the clipboard and in element lists, on a
// system with German regional settings.

#include "tests/formlayouts/ElementXmlForm.h"

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/CRahmenelement.h"
#include "platform/XmlDocument.h"
#include "tests/formlayouts/FormLayoutTestTree.h"
#include "tree/TreeEntryXml.h"

#include <gtest/gtest.h>

// With all fields at their defaults only "TypeOf" is left. It carries the class's own type name,
// while the element name is whatever the caller passes, so the two may differ.
TEST(ElementXmlTest, ANewElementWritesOnlyItsTypeUnderAnyElementName)
{
    for (const char* typeName :
         {"Formular_Text", "Formular_Linie", "Formular_Bitmap", "Layouteinstellungen", "Rahmenelement"}) {
        SCOPED_TRACE(typeName);
        std::unique_ptr<CTreeEntry> element = MakeFormLayoutElement(typeName);
        EXPECT_EQ(XmlForm(*element, typeName), QString("%1 TypeOf=%1").arg(typeName));
        EXPECT_EQ(XmlForm(*element, "Berichtelement"), QString("Berichtelement TypeOf=%1").arg(typeName));
    }
}

// Each value is compared with its own field's default, not with zero: "Start Y" 5 is left out,
// while "Abstand links" 0 is written because its default is 2.
TEST(ElementXmlTest, AValueIsWrittenOnlyWhenItDiffersFromItsDefaultUnderItsOwnName)
{
    struct Row
    {
        const char* typeName;
        // The property name can differ from the XML name: there umlauts lose their dots, "ß"
        // becomes "s" and a blank becomes "_", as in "Schriftgrose" and "Start_Y".
        const char* property;
        const char* value;
        const char* xml; // the element's form after "TypeOf"
    };
    // Texts and decimals become child elements and so stand after the "|". Whole numbers and flags
    // become attributes. Decimals are rounded to two places, so 0,126 is written as 0,13.
    const Row rows[] = {
        {"Formular_Text", "Bezeichnung", "Kopf", "| Bezeichnung:Kopf"},
        {"Formular_Text", "Text", "[Bezeichnung]", "| Text:[Bezeichnung]"},
        {"Formular_Text", "x", "3,5", "| x:3,50"},
        {"Formular_Text", "y", "-1", "| y:-1,00"},
        {"Formular_Text", "x", "0", ""},
        {"Formular_Text", "Schriftname", "Arial", "| Schriftname:Arial"},
        {"Formular_Text", "Schriftgröße", "12", "Schriftgrose=12"},
        {"Formular_Text", "Ausrichtung", "2", "Ausrichtung=2"},
        {"Formular_Text", "Ausrichtung", "0", ""},
        {"Formular_Text", "fett", "Ja", "fett=Y"},
        {"Formular_Text", "kursiv", "Ja", "kursiv=Y"},
        {"Formular_Text", "kursiv", "Nein", ""},
        {"Formular_Linie", "x2", "19", "| x2:19,00"},
        {"Formular_Linie", "y2", "0,5", "| y2:0,50"},
        {"Formular_Linie", "Strichstärke", "3", "Strichstarke=3"},
        {"Formular_Linie", "Rechteck", "Ja", "Rechteck=Y"},
        {"Formular_Bitmap", "Dateiname", "/srv/logo.bmp", "| Dateiname:/srv/logo.bmp"},
        {"Formular_Bitmap", "Höhe", "1,5", "| Hohe:1,50"},
        {"Formular_Bitmap", "nicht isometrisch", "Ja", "nicht_isometrisch=Y"},
        {"Formular_Bitmap", "Breite", "4", "| Breite:4,00"},
        {"Layouteinstellungen", "Start Y", "4", "| Start_Y:4,00"},
        {"Layouteinstellungen", "Start Y", "5", ""},
        {"Layouteinstellungen", "Abstand unten", "1", "| Abstand_unten:1,00"},
        {"Layouteinstellungen", "Abstand links", "0", "| Abstand_links:0,00"},
        {"Layouteinstellungen", "Abstand rechts", "2,5", "| Abstand_rechts:2,50"},
        {"Layouteinstellungen", "Spalteneinzug links", "0,25", "| Spalteneinzug_links:0,25"},
        {"Layouteinstellungen", "Spalteneinzug rechts", "0,126", "| Spalteneinzug_rechts:0,13"},
        {"Layouteinstellungen", "Zeilenabstand", "0,35", "| Zeilenabstand:0,35"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QString("%1 %2=%3").arg(row.typeName, row.property, row.value).toStdString());
        std::unique_ptr<CTreeEntry> element = MakeFormLayoutElement(row.typeName);
        ASSERT_EQ(element->SetPropertyValue(QString::fromUtf8(row.property), row.value), 1);
        QString expected = QString("%1 TypeOf=%1").arg(row.typeName);
        // XmlForm puts a blank only between parts, so for an empty form no blank may be added
        // here.
        if (*row.xml)
            expected += QString(" ") + row.xml;
        EXPECT_EQ(XmlForm(*element, row.typeName), expected);
    }
}

// Loading replaces the whole state of an element: a field that the XML lacks goes back to its
// default and does not keep its old value. This matters because the writer leaves defaults out.
TEST(ElementXmlTest, AllFieldsAreReadBackAndMissingOnesGiveTheirDefaults)
{
    CFormular_Text text;
    // Outer and doubled blanks, a backslash and letters beyond ASCII must all come back unchanged.
    text.SetBezeichnung(QString::fromUtf8("  Łódź ~ \\ zwei  Blanks "));
    // The markup characters have to be escaped on writing, or the printed text could not be parsed
    // again.
    text.SetText("[Bezeichnung] <&>");
    text.SetX(2.5);
    text.SetY(0.126);
    text.SetSchriftname("Arial");
    text.SetSchriftgroesse(12);
    text.SetAusrichtung(1);
    text.SetFett(1);
    CFormular_Text again;
    // The source's "kursiv" is at its default and therefore missing in the XML, so only a reset
    // while loading can turn this 1 into the 0 expected below.
    again.SetKursiv(1);
    again.SetSchriftgroesse(99);
    ASSERT_TRUE(ReadXmlForm(again, WriteXmlForm(text, "Formular_Text"), "Formular_Text"));
    EXPECT_EQ(again.GetBezeichnungValue(), text.GetBezeichnungValue());
    EXPECT_EQ(again.GetText(), text.GetText());
    EXPECT_EQ(again.GetX(), 2.5);
    // The trip through text keeps two decimals: 0.126 is written as 0,13 and read as 0.13.
    EXPECT_EQ(again.GetY(), 0.13);
    EXPECT_EQ(again.GetSchriftname(), "Arial");
    EXPECT_EQ(again.GetSchriftgroesse(), 12);
    EXPECT_EQ(again.GetAusrichtung(), 1);
    EXPECT_EQ(again.GetFett(), 1);
    EXPECT_EQ(again.GetKursiv(), 0);

    CFormular_Bitmap bitmap;
    // No height is in the XML below, so the 3.0 must fall back to 0.0.
    bitmap.SetHoehe(3.0);
    ASSERT_TRUE(ReadXmlForm(bitmap,
                            "<Root><Formular_Bitmap nicht_isometrisch=\"Y\"><Breite>4.5</Breite>"
                            "</Formular_Bitmap></Root>",
                            "Formular_Bitmap"));
    EXPECT_EQ(bitmap.GetHoehe(), 0.0);
    EXPECT_EQ(bitmap.GetNichtIsometrisch(), 1);
    EXPECT_EQ(bitmap.GetBreite(), 4.5);

    CLayouteinstellungen settings;
    // Must return to the default 0.2, which shows that a missing field is not simply set to zero.
    settings.SetZeilenabstand(1.0);
    ASSERT_TRUE(ReadXmlForm(settings,
                            "<Root><Layouteinstellungen><Start_Y>1,75</Start_Y></Layouteinstellungen></Root>",
                            "Layouteinstellungen"));
    EXPECT_EQ(settings.GetStartY(), 1.75);
    EXPECT_EQ(settings.GetZeilenabstand(), 0.2);
    EXPECT_EQ(settings.GetAbstandUnten(), 3.0);

    for (const char* typeName :
         {"Formular_Text", "Formular_Linie", "Formular_Bitmap", "Layouteinstellungen", "Rahmenelement"}) {
        SCOPED_TRACE(typeName);
        // A null element is answered with 0 by each of the five classes.
        EXPECT_EQ(MakeFormLayoutElement(typeName)->LoadFromXml(nullptr, nullptr), 0);
    }
}

// The system uses the comma here, yet the point is read as well, and a leading blank is skipped.
// The comparison is exact, so the text has to give the same double as the literal 0.35.
TEST(ElementXmlTest, DecimalsAreReadWithEitherSeparator)
{
    for (const char* text : {"0,35", "0.35", " 0.35"}) {
        SCOPED_TRACE(text);
        CFormular_Linie line;
        ASSERT_TRUE(ReadXmlForm(
            line, QString("<Root><Formular_Linie><x>%1</x><y2>%1</y2></Formular_Linie></Root>").arg(text),
            "Formular_Linie"));
        EXPECT_EQ(line.GetX(), 0.35);
        EXPECT_EQ(line.GetY2(), 0.35);
    }
}

// The XML form is stricter than the property texts: "J" and "1" set a flag by name in
// SetPropertyValue, but as attribute values they clear it.
TEST(ElementXmlTest, OnlyAnUpperCaseYSetsAFlag)
{
    const std::pair<const char*, int> values[] = {{"Y", 1}, {"y", 0}, {"1", 0}, {"J", 0}, {"N", 0}, {"", 0}};
    for (const auto& [value, set] : values) {
        SCOPED_TRACE(value);
        CFormular_Text text;
        // Starts from the opposite state, so a value other than "Y" is seen to clear the flag and
        // not just to leave it alone.
        text.SetFett(1 - set);
        ASSERT_TRUE(ReadXmlForm(text,
                                QString("<Root><Formular_Text fett=\"%1\" kursiv=\"%1\"/></Root>").arg(value),
                                "Formular_Text"));
        EXPECT_EQ(text.GetFett(), set);
        EXPECT_EQ(text.GetKursiv(), set);
        CFormular_Linie line;
        ASSERT_TRUE(ReadXmlForm(line, QString("<Root><Formular_Linie Rechteck=\"%1\"/></Root>").arg(value),
                                "Formular_Linie"));
        EXPECT_EQ(line.GetRechteck(), set);
        CFormular_Bitmap bitmap;
        ASSERT_TRUE(ReadXmlForm(
            bitmap, QString("<Root><Formular_Bitmap nicht_isometrisch=\"%1\"/></Root>").arg(value),
            "Formular_Bitmap"));
        EXPECT_EQ(bitmap.GetNichtIsometrisch(), set);
    }
}

// The leading number of "iID" counts, so "17x" gives 17. The "TypeOf" in the text has no influence
// on an element that already exists: written again, it shows its own type, and no "iID".
TEST(ElementXmlTest, TheNoteNumberIsReadFromIIdAndNeverWritten)
{
    for (const char* typeName :
         {"Formular_Text", "Formular_Linie", "Formular_Bitmap", "Layouteinstellungen", "Rahmenelement"}) {
        SCOPED_TRACE(typeName);
        std::unique_ptr<CTreeEntry> element = MakeFormLayoutElement(typeName);
        ASSERT_TRUE(ReadXmlForm(
            *element, QString("<Root><%1 TypeOf=\"Formular_Linie\" iID=\"17x\"/></Root>").arg(typeName),
            typeName));
        EXPECT_EQ(element->GetPropertyValue("DataNoteId"), "17");
        EXPECT_EQ(XmlForm(*element, typeName), QString("%1 TypeOf=%1").arg(typeName));

        // An empty "iID" leaves the note as it is.
        ASSERT_TRUE(ReadXmlForm(*element, QString("<Root><%1 iID=\"\"/></Root>").arg(typeName), typeName));
        // Unlike the other fields, the note number is not reset by a second load that brings no
        // value.
        EXPECT_EQ(element->GetPropertyValue("DataNoteId"), "17");
    }
}

// All children are written under the same element name, so on loading "TypeOf" alone tells which
// class to build. The order of the list has to survive, as the checks below go by index.
TEST(ElementXmlTest, AnElementListIsWrittenAndReadBackByType)
{
    TestElementContainer source;
    // Add returns the element it was given with its own type, so a setter can follow directly.
    source.Add(new CFormular_Text)->SetText("Kopf");
    source.Add(new CLayouteinstellungen)->SetStartY(1.0);
    source.Add(new CRahmenelement);
    source.Add(new CFormular_Bitmap)->SetBreite(4.0);
    TiXmlDocument document;
    TiXmlElement* root = AppendXmlElement(&document, "Formularlayout");
    WriteChildListXml(root, source.m_Elemente, "Berichtelement");

    TestElementContainer loaded;
    // The list pointer is passed by address because a new container has no list yet and the loader
    // has to create it. The last argument becomes the parent of the loaded children.
    LoadChildListFromXml(root, "Berichtelement", &loaded.m_Elemente, nullptr, &loaded);
    ASSERT_NE(loaded.m_Elemente, nullptr);
    ASSERT_EQ(loaded.m_Elemente->GetSize(), 4);
    EXPECT_EQ(static_cast<CFormular_Text*>(loaded.m_Elemente->GetAt(0))->GetText(), "Kopf");
    EXPECT_EQ(static_cast<CLayouteinstellungen*>(loaded.m_Elemente->GetAt(1))->GetStartY(), 1.0);
    // A frame element has no field to compare here, so its class itself is checked.
    EXPECT_NE(dynamic_cast<CRahmenelement*>(loaded.m_Elemente->GetAt(2)), nullptr);
    EXPECT_EQ(static_cast<CFormular_Bitmap*>(loaded.m_Elemente->GetAt(3))->GetBreite(), 4.0);
    for (CObject* element : *loaded.m_Elemente)
        EXPECT_EQ(static_cast<CTreeEntry*>(element)->GetParent(), &loaded);
}
