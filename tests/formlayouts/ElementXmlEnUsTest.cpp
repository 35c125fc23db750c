// Decimal numbers in the XML form on a system with US regional settings. The user's decimal separator is
// read once per process, so this program switches to en-US before its first use.

#include "tests/formlayouts/ElementXmlForm.h"

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "options/COptions.h"

#include <gtest/gtest.h>

TEST(ElementXmlEnUsTest, DecimalsFollowTheLocaleInXmlAndTheSettingInProperties)
{
    qputenv("VELK_LOCALE", "en-US");
    CLayouteinstellungen settings;
    settings.SetZeilenabstand(0.126);
    settings.SetStartY(-0.001);
    EXPECT_EQ(XmlForm(settings, "Layouteinstellungen"),
              "Layouteinstellungen TypeOf=Layouteinstellungen | Start_Y:0.00 Zeilenabstand:0.13");
    // The property text follows the setting "Dezimaltrennzeichen", not the locale.
    ASSERT_EQ(theOptions.Dezimaltrennzeichen, ",");
    EXPECT_EQ(settings.GetPropertyValue("Zeilenabstand"), "0,13");

    for (const char* text : {"2.75", "2,75"}) {
        SCOPED_TRACE(text);
        CFormular_Bitmap bitmap;
        ASSERT_TRUE(ReadXmlForm(
            bitmap, QString("<Root><Formular_Bitmap><Hohe>%1</Hohe></Formular_Bitmap></Root>").arg(text),
            "Formular_Bitmap"));
        EXPECT_EQ(bitmap.GetHoehe(), 2.75);
    }
}
