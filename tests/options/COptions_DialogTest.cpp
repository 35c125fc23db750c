/*
 * Drives the options dialog through RunOptionsDialog: a test sets up a COptions object, passes a
 * callback that works the open dialog by control numbers, and checks the object afterwards. The
 * run returns true after "Ok" (1099) and false after "Abbrechen" (1098). Some controls change the
 * settings at once and others only on "Ok", so tests look at the object both inside the callback
 * and after it. Controls of a page are visible only while its tab is selected, so a callback
 * selects the page before it types or checks visibility.
 */
#include "options/COptions_Dialog.h"
#include "options/COptions.h"
#include "platform/RegisteredMessage.h"
#include "tests/options/OptionsDialogRunner.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "ui/CEditEx.h"
#include "ui/CVerticalIconTabCtrl.h"
#include "ui/LayoutScale.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The colours of a check's verdict: red for an error, amber for a hint, green for a passed check.
const COLORREF red = RGB(180, 32, 32);
const COLORREF amber = RGB(157, 93, 0);
const COLORREF green = RGB(16, 124, 16);

class OptionsDialog : public ::testing::Test
{
protected:
    // A scale fixed at 1.0 keeps pixel values such as 222 and 8 independent of the screen the test
    // runs on. TearDown sets the override back to 0.0 for the tests that follow.
    void SetUp() override { SetLayoutScaleFactorOverride(1.0); }
    void TearDown() override { SetLayoutScaleFactorOverride(0.0); }

    COptions options;
};

// A control that does not exist counts as not shown. isVisible() is also false while a parent is
// hidden, which is the case for a page that is not selected.
bool Shown(COptions_Dialog& dialog, int controlId)
{
    QWidget* control = dialog.GetDlgItem(controlId);
    return control && control->isVisible();
}

// Does not depend on visibility: a control on a page that is not selected can still be enabled.
bool Enabled(COptions_Dialog& dialog, int controlId)
{
    QWidget* control = dialog.GetDlgItem(controlId);
    return control && control->isEnabled();
}

// Changing the index sends the same signal as a click on the tab, so the dialog switches its page
// as it would for the user.
void SelectPage(COptions_Dialog& dialog, int page)
{
    dialog.GetTabControl()->setCurrentIndex(page);
}

CString Text(COptions_Dialog& dialog, int controlId)
{
    return GetWindowTextOf(dialog.GetDlgItem(controlId));
}

// Works through key events, so the field's handlers for typing run as they do for a user. With an
// empty text the old content is deleted and nothing is typed.
void SetEditText(COptions_Dialog& dialog, int controlId, const QString& text)
{
    auto* edit = DialogControl<CEditEx>(dialog, controlId);
    // A failed ASSERT leaves only this helper. The calling callback goes on, with the failure
    // recorded.
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->LineEdit()->selectAll();
    QTest::keyClick(edit->LineEdit(), Qt::Key_Delete);
    QTest::keyClicks(edit->LineEdit(), text);
}

// Receives the commands the dialog posts to its parent window.
class ParentWindow : public QWidget
{
public:
    int separatorCommands = 0;

protected:
    bool event(QEvent* event) override
    {
        // The message is recognised by the event type that belongs to its registered name. It is
        // counted and ends here, while all other events take the normal way.
        if (event->type() == MessageEventType(RegisterWindowMessage("DEVOREVOREDUREDAZER"))) {
            ++separatorCommands;
            return true;
        }
        return QWidget::event(event);
    }
};

} // namespace

TEST_F(OptionsDialog, OpensOnTheFirstPageCentredOnTheMainWindow)
{
    QMainWindow mainWindow;
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // Placed away from the middle of the screen, so that a dialog centred on the screen instead of
    // the main window is noticed.
    mainWindow.setGeometry(work.x() + 40, work.y() + 30, work.width() / 2, work.height() / 2);
    mainWindow.show();

    // The checks stand in a callback. Without this flag the test would pass even if the dialog
    // never opened.
    bool ran = false;
    RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        ran = true;
        EXPECT_EQ(dialog.windowTitle(), "Einstellungen");
        EXPECT_EQ(dialog.GetTabControl()->currentIndex(), 0);
        EXPECT_TRUE(Shown(dialog, 1001));
        EXPECT_TRUE(Shown(dialog, 1011));
        EXPECT_FALSE(Shown(dialog, 1013));
        EXPECT_FALSE(Shown(dialog, 1067));
        EXPECT_FALSE(Shown(dialog, 1113));
        // "Abbrechen" and "Ok" belong to no page and must be visible whichever tab is selected.
        EXPECT_TRUE(Shown(dialog, 1098));
        EXPECT_TRUE(Shown(dialog, 1099));
        EXPECT_EQ(dialog.GetTabControl()->count(), 8);
        EXPECT_EQ(dialog.GetTabControl()->tabText(7), "KI");

        CVerticalLayout& layout = dialog.GetLayout();
        const int minWidth = layout.GetMinWidth(&dialog);
        const int minHeight = layout.GetMinHeight(&dialog);
        // 222 is the width of the tab column, so the minimum must leave room for a page beside it.
        EXPECT_GT(minWidth, 222);
        // At most 860 by 620 unless the layout needs more, and no more than the work area where the layout
        // allows.
        const int placedWidth = qMin(minWidth <= 860 ? 860 : minWidth, work.width());
        const int placedHeight = qMin(minHeight <= 620 ? 620 : minHeight, work.height());
        // The layout's minimum wins over the work area. On a work area 800 wide, a minimum of 700
        // gives 860 cut to 800, while a minimum of 900 is cut to 800 and then raised to 900 again.
        EXPECT_EQ(dialog.width(), qMax(placedWidth, minWidth));
        EXPECT_EQ(dialog.height(), qMax(placedHeight, minHeight));
        // Below the layout's minimum the window cannot be dragged.
        EXPECT_EQ(dialog.minimumWidth(), minWidth);
        EXPECT_EQ(dialog.minimumHeight(), minHeight);

        const QRect frame = dialog.frameGeometry();
        // If the layout needs more than the work area has, the dialog cannot lie inside it, so
        // this is asked only where it can be met.
        if (minWidth <= work.width() && minHeight <= work.height()) {
            EXPECT_TRUE(work.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        }
        const QRect reference = mainWindow.frameGeometry();
        // Centred first, then moved into the work area. For a window at 40, 30 of 960 by 540 and a
        // dialog of 860 by 620 on a work area starting at 0, 0: x is (80 + 960 - 860) / 2 = 90,
        // and y is (60 + 540 - 620) / 2 = -10, which becomes 0.
        int x = qMax((2 * reference.x() + reference.width() - placedWidth) / 2, work.x());
        x = qMin(x, work.x() + work.width() - placedWidth);
        int y = qMax((2 * reference.y() + reference.height() - placedHeight) / 2, work.y());
        y = qMin(y, work.y() + work.height() - placedHeight);
        EXPECT_EQ(frame.x(), x);
        EXPECT_EQ(frame.y(), y);

        // The page lies on the panel, right of the tab column.
        const QRect tabs = dialog.GetTabControl()->geometry();
        // The page starts after the tab column of 222 pixels and a gap of 8. The "Ok" button keeps
        // the same 8 pixels from the right edge.
        EXPECT_EQ(dialog.GetDlgItem(1002)->geometry().x(), tabs.x() + 222 + 8);
        EXPECT_EQ(dialog.GetDlgItem(1099)->geometry().right() + 1, dialog.width() - 8);
    });
    EXPECT_TRUE(ran);
}

TEST_F(OptionsDialog, EachTabShowsExactlyItsPage)
{
    RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        for (int page = 0; page < 8; ++page) {
            SelectPage(dialog, page);
            // For each selected page the controls of all eight are checked, so both a missing
            // control and one left over from another page are found.
            for (int other = 0; other < 8; ++other)
                for (int id : dialog.GetPageControlIds(other))
                    EXPECT_EQ(Shown(dialog, id), other == page) << "page " << page << " control " << id;
        }
    });
}

TEST_F(OptionsDialog, EveryCaptionIsShownWholeAtTheDefaultSize)
{
    RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        for (int page = 0; page < 8; ++page) {
            SelectPage(dialog, page);
            for (int id : dialog.GetPageControlIds(page)) {
                auto* label = qobject_cast<QLabel*>(dialog.GetDlgItem(id));
                // A wrapping label continues on the next line, and the text of a rich one contains
                // markup that would be measured too, so a single line's width says nothing about
                // either. The null check skips controls that are not labels.
                if (!label || label->wordWrap() || label->textFormat() == Qt::RichText)
                    continue;
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << "page " << page << ": " << label->text().toStdString();
            }
        }
    });
}

TEST_F(OptionsDialog, SwitchesEnableTheirDependantsAndReachTheSettingsAtOnce)
{
    // Both switches start off whatever the defaults are, because a click only reverses the state
    // it finds.
    options.SetMicrosoft_Office_fur_Preview_konvertieren(0);
    options.SetLibreOffice_Dokumente_konvertieren(0);
    bool shown = RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        SelectPage(dialog, 5);
        for (int id : {1068, 1069, 1070, 1072, 1073, 1074})
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        // 1067 governs 1068 to 1070, and 1071 governs 1072 to 1074. Each group is checked after
        // each click, so a switch that acts on the wrong group is found.
        Click(dialog, 1067);
        for (int id : {1068, 1069, 1070})
            EXPECT_TRUE(Enabled(dialog, id)) << id;
        for (int id : {1072, 1073, 1074})
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        Click(dialog, 1071);
        for (int id : {1072, 1073, 1074})
            EXPECT_TRUE(Enabled(dialog, id)) << id;
        // The switches reach the settings at once, before "Ok".
        EXPECT_EQ(options.GetMicrosoft_Office_fur_Preview_konvertieren(), 1);
        EXPECT_EQ(options.GetLibreOffice_Dokumente_konvertieren(), 1);
        // Off and on again: the dependants and the setting must follow in both directions, and
        // both switches are on when the dialog is cancelled.
        Click(dialog, 1071);
        for (int id : {1072, 1073, 1074})
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        EXPECT_EQ(options.GetLibreOffice_Dokumente_konvertieren(), 0);
        Click(dialog, 1071);
        Click(dialog, 1098);
    });
    // "Abbrechen" leaves them as they were set.
    EXPECT_FALSE(shown);
    EXPECT_EQ(options.GetMicrosoft_Office_fur_Preview_konvertieren(), 1);
    EXPECT_EQ(options.GetLibreOffice_Dokumente_konvertieren(), 1);
    // Back to off, so that the values found after "Ok" come from the second run and not from the
    // first.
    options.SetMicrosoft_Office_fur_Preview_konvertieren(0);
    options.SetLibreOffice_Dokumente_konvertieren(0);

    shown = RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        SelectPage(dialog, 5);
        EXPECT_FALSE(Enabled(dialog, 1068));
        Click(dialog, 1067);
        Click(dialog, 1071);
        Click(dialog, 1099);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(options.GetMicrosoft_Office_fur_Preview_konvertieren(), 1);
    EXPECT_EQ(options.GetLibreOffice_Dokumente_konvertieren(), 1);

    // Opened with both switches already on: the dependants are enabled from the settings alone,
    // without a click.
    RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        for (int id : {1068, 1069, 1070, 1072, 1073, 1074})
            EXPECT_TRUE(Enabled(dialog, id)) << id;
    });
}

TEST_F(OptionsDialog, SeparatorFromTheListShowsAtOnceAndStaysAfterCancel)
{
    // The parent is declared first and so destroyed last. The other way round it would delete the
    // dialog as its child, although the dialog lies on the stack.
    ParentWindow parent;
    options.SetDezimaltrennzeichen(",");
    COptions_Dialog dialog(&parent);
    dialog.SetOptions(&options);
    dialog.Create(COptions_Dialog::TemplateId, &parent);
    // Registered before DoModal, because that call returns only after the dialog has been closed.
    WhenOptionsDialogShows([&](COptions_Dialog& shown) {
        auto* list = DialogControl<QComboBox>(shown, 1003);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentText(), ",");
        // Choosing what is shown already does nothing.
        list->setCurrentIndex(0);
        // Setting the index in code does not send activated, which Qt keeps for a choice made by
        // the user, so the signal is sent by hand.
        emit list->activated(0);
        EXPECT_EQ(options.GetDezimaltrennzeichen().q(), ",");
        list->setCurrentIndex(1);
        emit list->activated(1);
        EXPECT_EQ(options.GetDezimaltrennzeichen().q(), ".");
        // The command is posted, not sent, and lies in the queue until it is delivered here. A
        // count of 1 also shows that choosing the comma again posted nothing.
        QCoreApplication::sendPostedEvents(&parent);
        EXPECT_EQ(parent.separatorCommands, 1);
        Click(shown, 1098);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(options.GetDezimaltrennzeichen().q(), ".");
    // The queue is emptied once more, so that a second command posted on closing would be counted.
    QCoreApplication::sendPostedEvents(&parent);
    EXPECT_EQ(parent.separatorCommands, 1);
}

TEST_F(OptionsDialog, TypedSeparatorReachesTheSettingsOnlyOnOk)
{
    options.SetDezimaltrennzeichen(",");
    const bool stored = RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        auto* list = DialogControl<QComboBox>(dialog, 1003);
        // Changes the text without an activated signal, as typing does. This is the difference
        // from choosing in the list, where the setting changes at once.
        list->setEditText(".");
        EXPECT_EQ(options.GetDezimaltrennzeichen().q(), ",");
        Click(dialog, 1099);
    });
    EXPECT_TRUE(stored);
    EXPECT_EQ(options.GetDezimaltrennzeichen().q(), ".");
}

TEST_F(OptionsDialog, ValuesGoThroughUnchangedAndEditsReachTheSettings)
{
    options.SetSprache(2);
    options.SetEMailSendMethode(1);
    options.SetE_Mail_Adresse__zum_Senden_("ich@example.org");
    options.SetLeertaste_im_Projektbaum_markiert_Dokument_Ordner(0);
    options.SetScandatum_im_Kalender_anzeigen(1);
    options.SetSchriftgrose_Berichtvorschau(12);
    options.SetDialogFontSizePercent(125.5);
    options.SetVerzeichnis_Projekte(CDirectory("/daten/projekte"));
    options.SetTexterkennungs_Verzeichnis(CDirectory("/daten/ocr"));
    options.SetDrag___Drop_erlauben(1);
    options.SetGraustufen_Speichern_als(3);
    options.SetFarbe_Speichern_als(2);
    options.SetErweiterungen(".pdf .png");
    options.SetLibreOffice(CFilename("/usr/bin/soffice"));
    options.Settesseract(CFilename("/usr/bin/tesseract"));
    options.SetParameter_tesseract("-l deu+eng");
    options.SetPythonScriptVerzeichnis(CDirectory("/daten/prompts"));
    options.SetKiOllamaModel("llama3.2:latest");
    options.SetOcrAutoNachScan(0);
    options.SetKiAutoNachScan(1);
    // A separate copy, because the dialog writes into options itself and the two must not change
    // together.
    const COptions before = options;

    // Nothing is edited, so each value only goes into its control and back. One that its control
    // cannot hold exactly, such as the 125.5 percent, would come back changed.
    EXPECT_TRUE(RunOptionsDialog(options, [&](COptions_Dialog& dialog) { Click(dialog, 1099); }));
    EXPECT_EQ(options.GetSprache(), 2);
    EXPECT_EQ(options.GetEMailSendMethode(), 1);
    EXPECT_EQ(options.GetE_Mail_Adresse__zum_Senden_(), before.GetE_Mail_Adresse__zum_Senden_());
    EXPECT_EQ(options.GetLeertaste_im_Projektbaum_markiert_Dokument_Ordner(), 0);
    EXPECT_EQ(options.GetScandatum_im_Kalender_anzeigen(), 1);
    EXPECT_EQ(options.GetSchriftgrose_Berichtvorschau(), 12);
    EXPECT_DOUBLE_EQ(options.GetDialogFontSizePercent(), 125.5);
    EXPECT_EQ(options.GetVerzeichnis_Projekte(), before.GetVerzeichnis_Projekte());
    EXPECT_EQ(options.GetTexterkennungs_Verzeichnis(), before.GetTexterkennungs_Verzeichnis());
    EXPECT_EQ(options.GetDrag___Drop_erlauben(), 1);
    EXPECT_EQ(options.GetGraustufen_Speichern_als(), 3);
    EXPECT_EQ(options.GetFarbe_Speichern_als(), 2);
    EXPECT_EQ(options.GetErweiterungen(), before.GetErweiterungen());
    EXPECT_EQ(options.GetErweiterungen_Schnellansicht(), before.GetErweiterungen_Schnellansicht());
    EXPECT_EQ(options.GetLibreOffice(), before.GetLibreOffice());
    EXPECT_EQ(options.Gettesseract(), before.Gettesseract());
    EXPECT_EQ(options.GetParameter_tesseract(), before.GetParameter_tesseract());
    EXPECT_EQ(options.GetPythonScriptVerzeichnis(), before.GetPythonScriptVerzeichnis());
    EXPECT_EQ(options.GetKiOllamaModel(), before.GetKiOllamaModel());
    EXPECT_EQ(options.GetOcrAutoNachScan(), 0);
    EXPECT_EQ(options.GetKiAutoNachScan(), 1);

    // The second run starts from the values above: 1115 finds its switch off and turns it on, 1114
    // finds its switch on and turns it off. The edits lie on three pages, so the values of pages
    // no longer shown must be stored too.
    EXPECT_TRUE(RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        SelectPage(dialog, 3);
        SetEditText(dialog, 1042, "Erika Muster");
        SelectPage(dialog, 6);
        Click(dialog, 1115);
        SelectPage(dialog, 7);
        Click(dialog, 1114);
        Click(dialog, 1099);
    }));
    EXPECT_EQ(options.GetBearbeiter().q(), "Erika Muster");
    EXPECT_EQ(options.GetOcrAutoNachScan(), 1);
    EXPECT_EQ(options.GetKiAutoNachScan(), 0);
    // Written with the OK: a crash later on loses nothing.
    COptions stored;
    // Read into a separate object, so the values can only come from the registry. Nothing in this
    // test saves them by hand.
    LoadOptionsFromRegistry(stored);
    EXPECT_EQ(stored.GetBearbeiter().q(), "Erika Muster");
    EXPECT_EQ(stored.GetKiAutoNachScan(), 0);
}

TEST_F(OptionsDialog, CancelWritesNothing)
{
    options.SetBearbeiter("Alt");
    EXPECT_FALSE(RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        SelectPage(dialog, 3);
        // Typed but not confirmed: a text field, unlike the switches on the conversion page, does
        // not reach the settings before "Ok".
        SetEditText(dialog, 1042, "Neu");
        Click(dialog, 1098);
    }));
    EXPECT_EQ(options.GetBearbeiter().q(), "Alt");
}

TEST_F(OptionsDialog, ReportFontSizeStoresItsWholeNumberAndAsksForOne)
{
    options.SetSchriftgrose_Berichtvorschau(16);
    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        SelectPage(dialog, 1);
        // Focus changes take effect only in the active window. Without this the field would not
        // notice that the focus has left it.
        QApplication::setActiveWindow(&dialog);
        auto* field = DialogControl<CEditEx>(dialog, 1019);
        // The focus enters the field and leaves it for another one, and on leaving the field
        // formats its number: 16 becomes "16,00".
        field->setFocus();
        DialogControl<CEditEx>(dialog, 1022)->setFocus();
        EXPECT_EQ(field->GetWindowText().q(), "16,00");
        Click(dialog, 1099);
    }));
    // "16,00" is read back as the whole number 16, with no message.
    EXPECT_EQ(options.GetSchriftgrose_Berichtvorschau(), 16);
    EXPECT_EQ(boxes.Count(), 0);

    bool stayedOpen = false;
    EXPECT_FALSE(RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        SelectPage(dialog, 1);
        SetEditText(dialog, 1019, "");
        Click(dialog, 1099);
        // Noted inside the callback, because the run has ended by the time it is checked. "Ok" was
        // refused, so the dialog is still open here and the run later returns false.
        stayedOpen = dialog.isVisible();
    }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes.Texts(), QStringList{"Enter an integer."});
    EXPECT_EQ(options.GetSchriftgrose_Berichtvorschau(), 16);
}

TEST_F(OptionsDialog, CheckPagesShowTheirVerdictInItsColour)
{
    QTemporaryDir folder(TestEnvironment::TemporaryRoot() + "/ocr-XXXXXX");
    const QString failing = folder.filePath("tess-fails");
    QFile script(failing);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // A program that exists and may be executed but ends with an error. It separates the quick
    // look at the path from the real trial run.
    script.write("#!/bin/sh\nexit 1\n");
    script.close();
    // The system starts the script only with the right to execute it, and the shell has to be able
    // to read it.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    options.Settesseract(CFilename(failing));
    options.SetParameter_tesseract("--psm 3");

    RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        // The initial hint of the AI page is a warning.
        EXPECT_EQ(dialog.GetAiCheckState(), 0);
        EXPECT_EQ(ShownTextColour(dialog, 1113), amber);

        SelectPage(dialog, 5);
        EXPECT_EQ(Text(dialog, 1101).q(), "Hinweis: Keine Dokument-Konvertierung aktiviert.");
        EXPECT_EQ(ShownTextColour(dialog, 1101), amber);
        // Switching LibreOffice on with an empty path turns the hint into an error at once,
        // without the check button.
        Click(dialog, 1071);
        EXPECT_EQ(Text(dialog, 1101).q(), "Fehler: LibreOffice aktiviert, aber kein Pfad angegeben.");
        EXPECT_EQ(dialog.GetConversionCheckState(), -1);
        EXPECT_EQ(ShownTextColour(dialog, 1101), red);

        SelectPage(dialog, 6);
        // So far only the existence of the file has been looked at, which is why a failing program
        // still gets a green text.
        EXPECT_EQ(Text(dialog, 1103).q(),
                  "Tesseract-Pfad vorhanden. Zum vollständigen Test auf 'Prüfen' klicken.");
        EXPECT_EQ(ShownTextColour(dialog, 1103), green);
        // This button starts the program, and only now does its exit code of 1 count.
        Click(dialog, 1102);
        EXPECT_EQ(Text(dialog, 1103).q(),
                  "Fehler: tesseract.exe existiert, konnte aber nicht ausgeführt werden.");
        EXPECT_EQ(ShownTextColour(dialog, 1103), red);
        // Typing into the program field checks again at once.
        SetEditText(dialog, 1085, "");
        EXPECT_EQ(Text(dialog, 1103).q(),
                  "Hinweis: Kein Pfad zu tesseract.exe eingetragen. Texterkennung ist deaktiviert.");
        EXPECT_EQ(ShownTextColour(dialog, 1103), amber);

        // The good case needs the real program. The ASSERT leaves only the callback, and the run
        // then ends as usual.
        const QString tesseract = QStandardPaths::findExecutable("tesseract");
        ASSERT_FALSE(tesseract.isEmpty())
            << "The program \"tesseract\" is not on the PATH; the setup script installs it (tesseract-ocr).";
        SetEditText(dialog, 1085, tesseract);
        SetEditText(dialog, 1087, "-l deu");
        Click(dialog, 1102);
        // Only the beginning is compared, because the version that follows depends on the
        // installation.
        EXPECT_TRUE(Text(dialog, 1103).q().startsWith("OK: Tesseract erfolgreich geprüft (tesseract "))
            << Text(dialog, 1103).q().toStdString();
        EXPECT_EQ(ShownTextColour(dialog, 1103), green);
    });
}

// The settings file names LibreOffice by its bare program name, which the conversion finds along the
// search path: the conversion page opens without an error for it.
TEST_F(OptionsDialog, ConversionPageAcceptsAProgramNameOnTheSearchPath)
{
    QTemporaryDir folder(TestEnvironment::TemporaryRoot() + "/path-XXXXXX");
    QFile script(folder.filePath("velk-office"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho 'LibreOffice 7.4'\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Kept so that the last line can restore it: the added folder is deleted at the end of the
    // test and must not stay on the search path.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.path().toLocal8Bit() + ":" + path);
    options.SetLibreOffice(CFilename("velk-office"));
    options.SetLibreOffice_Dokumente_konvertieren(1);
    // The other ways of converting are off, so the verdict rests on LibreOffice alone.
    options.SetMicrosoft_Office_fur_Preview_konvertieren(0);
    options.SetKonvertieren_mit_Convert_Bat_Datei(0);

    RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        SelectPage(dialog, 5);
        // The check button was not pressed, so the name was only looked up on the search path.
        // State 1 stands for valid settings.
        EXPECT_EQ(Text(dialog, 1101).q(), "Einstellungen gültig. Zum vollständigen Test auf 'Prüfen' klicken.");
        EXPECT_EQ(dialog.GetConversionCheckState(), 1);
        // A name found in no folder of the search path shows the error while it is being typed,
        // and the message repeats the name.
        SetEditText(dialog, 1073, "velk-office-fehlt");
        EXPECT_EQ(Text(dialog, 1101).q(), "Fehler: LibreOffice-Programmdatei nicht gefunden: velk-office-fehlt");
    });
    qputenv("PATH", path);
}

TEST_F(OptionsDialog, MinimisedDialogKeepsItsLayout)
{
    RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        const QRect before = dialog.GetDlgItem(1001)->geometry();
        // Called directly with the small size that comes with minimising. Laying out for 40 by 40
        // would push the controls together, so their places must stay as they were.
        dialog.OnSize(SIZE_MINIMIZED, 40, 40);
        EXPECT_EQ(dialog.GetDlgItem(1001)->geometry(), before);
        // A size of 0 by 0 has to be ignored as well, even though the state is not minimised.
        dialog.OnSize(SIZE_RESTORED, 0, 0);
        EXPECT_EQ(dialog.GetDlgItem(1001)->geometry(), before);
    });
}

TEST_F(OptionsDialog, PageIconsRenderAt144Dpi)
{
    RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        CVerticalIconTabCtrl* tabs = dialog.GetTabControl();
        // 144 dpi is one and a half times the usual 96, so an icon of 18 pixels becomes 27. Eight
        // icons are loaded, one for each tab.
        ASSERT_TRUE(tabs->LoadIconsAtDpi(40200, 8, 18, 144));
        EXPECT_EQ(tabs->GetIconSize(), 27);
        ASSERT_EQ(tabs->GetIconBitmaps().size(), 8u);
        for (const QImage& icon : tabs->GetIconBitmaps()) {
            EXPECT_EQ(icon.size(), QSize(27, 27));
            // Counts pixels that are not fully transparent. An icon of the right size can still be
            // empty, and more than 20 of its 729 pixels must be drawn.
            int drawn = 0;
            for (int y = 0; y < 27; ++y)
                for (int x = 0; x < 27; ++x)
                    drawn += qAlpha(icon.pixel(x, y)) > 0 ? 1 : 0;
            EXPECT_GT(drawn, 20);
        }
        const QImage painted = tabs->grab().toImage();
        const QRect row = tabs->tabRect(0);
        const int top = row.y() + 2;
        // The tab is drawn 2 pixels inside its row at the top and bottom, with the icon centred in
        // what is left. For a row 40 high this is 2 + (40 - 4 - 27) / 2 = 6 pixels below the row's
        // top.
        const int iconTop = top + (row.height() - 4 - 27) / 2;
        bool iconPainted = false;
        // Searches the 27 by 27 pixels from x = 16 on for one darker than 200. This proves that
        // the loaded icon is painted in its place, not only held in memory.
        for (int y = iconTop; y < iconTop + 27; ++y)
            for (int x = 16; x < 43; ++x)
                iconPainted = iconPainted || qGray(painted.pixel(x, y)) < 200;
        EXPECT_TRUE(iconPainted);
    });
}
