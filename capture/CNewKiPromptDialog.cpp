/*
 * Lets the user write a prompt template and stores it as a text file in the template folder. Both
 * constructors fill the start values and then build the same controls; edit mode differs by its
 * title and by the previous name it remembers. The button and Ctrl+Enter both lead to OnSave,
 * which checks the input, settles which file is written and only then touches the disk. The prompt
 * has CR LF line ends outside the edit control and LF inside it.
 */
#include "capture/CNewKiPromptDialog.h"

#include "capture/KiTemplateFile.h"
#include "files/CFilename.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "text/LineListText.h"
#include "ui/WindowFunctions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const char* const invalidNameCharacters = "\\/:*?\"<>|";

CString TrimmedText(QString text)
{
    CString trimmed(text);
    return trimmed.Trim();
}

// The name typed, trimmed, with an ending ".txt" in any letter case removed.
CString TemplateNameOf(const QString& typed)
{
    CString name = TrimmedText(typed);
    // "Brief .TXT" becomes "Brief": the second Trim removes the space before the ending. A bare
    // ".txt" becomes empty, which OnSave refuses, and of "a.txt.txt" only the last ending goes.
    if (name.GetLength() >= 4 && name.Right(4).CompareNoCase(".txt") == 0) {
        name = name.Left(name.GetLength() - 4);
        name.Trim();
    }
    return name;
}

} // namespace

CNewKiPromptDialog::CNewKiPromptDialog(const CString& folder, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_name("Eigene_Vorlage"), m_prompt(DefaultPrompt())
{
    CreateControls();
}

// The previous name is kept apart from the name shown, so that OnSave can tell a rename from a
// save under the same name.
CNewKiPromptDialog::CNewKiPromptDialog(const CString& folder, const CString& previousName,
                                       const CString& prompt, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_previousName(previousName), m_editMode(true), m_name(previousName),
      m_prompt(prompt)
{
    CreateControls();
}

CString CNewKiPromptDialog::DefaultPrompt()
{
    return CString(QString::fromUtf8("Analysiere das folgende Dokument und erstelle eine übersichtliche "
                                     "Zusammenfassung auf Deutsch.\r\n"
                                     "\r\n"
                                     "Bitte gib folgende Punkte strukturiert aus:\r\n"
                                     "1. Dokumenttyp und Absender\r\n"
                                     "2. Datum und wichtige Beträge / Fristen\r\n"
                                     "3. Kurze Zusammenfassung des Inhalts\r\n"
                                     "4. Erforderliche Aufgaben oder nächste Schritte\r\n"
                                     "\r\n"
                                     "Dokumenttext:\r\n"
                                     "#Text#"));
}

void CNewKiPromptDialog::CreateControls()
{
    setWindowTitle(m_editMode ? "KI-Prompt-Vorlage bearbeiten" : "Neue KI-Prompt-Vorlage erstellen");
    setSizeGripEnabled(true);
    QFont font("Segoe UI");
    font.setPointSizeF(9.5);
    setFont(font);

    m_nameLabel = new QLabel("Name der Vorlage (ohne .txt):", this);
    SetDlgCtrlID(m_nameLabel, IDC_NAME_LABEL);
    m_nameEdit = new QLineEdit(m_name.q(), this);
    SetDlgCtrlID(m_nameEdit, IDC_NAME);
    m_promptLabel =
        new QLabel("Prompt-Vorlage (Platzhalter #Text# wird durch den Dokumenttext ersetzt):", this);
    SetDlgCtrlID(m_promptLabel, IDC_PROMPT_LABEL);
    m_promptEdit = new QPlainTextEdit(this);
    SetDlgCtrlID(m_promptEdit, IDC_PROMPT);
    m_promptEdit->setPlainText(QString(m_prompt.q()).replace("\r\n", "\n"));
    m_promptEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The edit would handle the Return key itself, so Ctrl+Enter has to be caught before it gets
    // there.
    m_promptEdit->installEventFilter(this);
    m_saveButton = new QPushButton("Speichern", this);
    SetDlgCtrlID(m_saveButton, IDC_SAVE);
    // Enter in the name field saves. The cancel button gives up autoDefault below so that it does
    // not take over this role when it has the focus.
    m_saveButton->setDefault(true);
    m_cancelButton = new QPushButton("Abbrechen", this);
    SetDlgCtrlID(m_cancelButton, IDC_CANCEL);
    m_cancelButton->setAutoDefault(false);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    resize(640, 480);
    // Centres the dialog on its parent's window or else on the main window; with neither, Qt
    // chooses the place. The size must be set before, as the centring uses it.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : GetMainWindow()) {
        QRect placed(QPoint(0, 0), size());
        placed.moveCenter(owner->geometry().center());
        move(placed.topLeft());
    }
    // A hidden widget gets its resize event only when it is shown, so the first layout is made by
    // hand.
    LayoutControls();
    m_nameEdit->setFocus();
    // Typing at once replaces the suggested name.
    m_nameEdit->selectAll();
}

// Places everything from the current size with a margin of 12. At 640 x 480 the fields are 616
// wide, the prompt is 340 high, and the buttons stand at 396 and 518, 440 from the top. The lower
// limits keep widths and heights positive in a very small window.
void CNewKiPromptDialog::LayoutControls()
{
    const int width = this->width();
    const int height = this->height();
    const int inner = std::max(width - 24, 120);
    m_nameLabel->setGeometry(12, 12, inner, 18);
    m_nameEdit->setGeometry(12, 33, inner, 24);
    m_promptLabel->setGeometry(12, 67, inner, 18);
    m_promptEdit->setGeometry(12, 88, inner, std::max(height - 140, 60));
    int saveLeft = std::max(width - 244, 12);
    int cancelLeft = width - 122;
    // 134 is one button of 110 with both margins; below that both buttons go to the left margin.
    if (width < 134) {
        saveLeft = 12;
        cancelLeft = 12;
    }
    m_saveButton->setGeometry(saveLeft, height - 40, 110, 28);
    m_cancelButton->setGeometry(cancelLeft, height - 40, 110, 28);
}

void CNewKiPromptDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutControls();
}

bool CNewKiPromptDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_promptEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true keeps the
        // edit from also inserting a line break.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ControlModifier)) {
            OnSave();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Every refusal returns before accept, so the dialog stays open with the user's text.
void CNewKiPromptDialog::OnSave()
{
    const CString name = TemplateNameOf(m_nameEdit->text());
    if (name.IsEmpty()) {
        AfxMessageBox("Bitte geben Sie einen Namen für die Vorlage ein.", MB_ICONWARNING);
        m_nameEdit->setFocus();
        return;
    }
    // The separators are among these characters, so a name cannot point into another folder.
    if (name.FindOneOf(invalidNameCharacters) >= 0) {
        AfxMessageBox("Der Vorlagenname enthält ungültige Dateinamenzeichen (\\ / : * ? \" < > |).",
                      MB_ICONWARNING);
        m_nameEdit->setFocus();
        return;
    }
    QString typedPrompt = m_promptEdit->toPlainText();
    // Everything is brought to LF first; replacing LF directly would turn an existing CR LF into
    // CR CR LF.
    CString prompt(typedPrompt.replace("\r\n", "\n").replace('\n', "\r\n"));
    prompt.Trim();
    if (prompt.IsEmpty()) {
        AfxMessageBox("Bitte geben Sie einen Prompt-Text ein.", MB_ICONWARNING);
        m_promptEdit->setFocus();
        return;
    }
    const CString folder = KiTemplateFolderTrimmed();
    // The result is not looked at here; if the folder is still missing, the write below fails and
    // reports it.
    if (!folder.IsEmpty() && FsPathType(folder) != 2)
        FsCreateDirectory(folder);

    const CString target = KiTemplatePath(folder, name);
    // Stays empty in new mode, which switches off both the test for the edited file and the
    // removal at the end.
    const CString previous =
        m_editMode && !m_previousName.IsEmpty() ? KiTemplatePath(folder, m_previousName) : CString();
    // The file found for the name, also when only its letter case differs. It is replaced without asking
    // only when it is the very template being edited.
    const CString existing = FsFindExisting(target);
    CString written = target;
    if (!existing.IsEmpty()) {
        // When "Brief" is edited and saved as "brief", the file found can be the edited one
        // itself, and no question is asked.
        const bool editedFile = !previous.IsEmpty() && FsIsSameEntry(existing, previous);
        if (!editedFile) {
            CString question;
            question.Format("Die Vorlage '%s' existiert bereits. Möchten Sie sie überschreiben?", name);
            if (AfxMessageBox(question, MB_ICONQUESTION | MB_YESNO) != IDYES)
                return;
            // Writes to the file under its existing spelling, so that no second one arises that
            // differs only in letter case.
            written = existing;
        }
    }
    if (!CFilename(written).WriteTextFile(prompt)) {
        AfxMessageBox("Die Vorlage konnte nicht gespeichert werden.", MB_ICONERROR);
        return;
    }
    // The old file goes only after the new one was written, so a failed save never costs the old
    // template. The last test matters when both names lead to the same file: without it the text
    // just written would be deleted.
    if (!previous.IsEmpty() && m_previousName.Compare(name) != 0 && FsExists(previous) &&
        !FsIsSameEntry(previous, written))
        FsDeleteFile(FsFindExisting(previous));
    // This is the spelling typed, even when an existing file with other letter case was
    // overwritten.
    m_savedName = name;
    accept();
}
