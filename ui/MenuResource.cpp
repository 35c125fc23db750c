/*
 * Reads menus, toolbars and accelerators from a line-based text whose blocks are headed by a kind
 * and a number. The loading functions pick the text through ReadResources and hand it to their
 * FromData counterparts, which cut out the block with BlockLines and turn its lines into Qt menus
 * or plain lists. FillMenu calls itself for popups and stores each item's command number as a
 * property of its action, where ActionCommandId finds it again. TranslateAccelerator then looks up
 * key presses in a loaded table.
 */
#include "ui/MenuResource.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>

namespace {

const char ProgramResources[] = ":/velk/MenuResources.txt";
const char LanguageResources[] = ":/velk-language/MenuResources.txt";
const char CommandIdProperty[] = "commandId";

// The whole trimmed line has to match, so looking for "MENU 12" does not stop at "MENU 123".
bool HasBlock(const QByteArray& data, const QString& kind, UINT id)
{
    const QString header = kind + u' ' + QString::number(id);
    for (const QString& line : QString::fromUtf8(data).split(u'\n'))
        if (line.trimmed() == header)
            return true;
    return false;
}

QByteArray ReadFile(const char* path)
{
    QFile file(QString::fromLatin1(path));
    // A file that cannot be opened counts as empty, so no block is found in it and the lookup goes
    // on as if the resource were not there.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The resource data that holds the resource: a language module holds what it translates, the program
// everything else.
QByteArray ReadResources(ResourceModule module, const char* kind, UINT id)
{
    if (module == ResourceModule::Current) {
        const QByteArray language = ReadFile(LanguageResources);
        if (HasBlock(language, QString::fromLatin1(kind), id))
            return language;
    }
    // Returned without looking for the block; if it is not here either, the reading functions find
    // that out themselves.
    return ReadFile(ProgramResources);
}

// Turns \t into a tab and a doubled backslash into a single one; a backslash before another
// character or at the very end stays. Both characters of a pair are consumed together, so \\t
// gives a backslash and the letter t, not a tab.
QString Unescaped(const QString& text)
{
    QString result;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == u't' || next == u'\\') {
                result += next == u't' ? QChar(u'\t') : QChar(u'\\');
                ++i;
                continue;
            }
        }
        result += text.at(i);
    }
    return result;
}

// The lines of the block "<kind> <id>", up to its end: an "END" that closes the block for menus, the
// first empty line or the next block for the others.
QStringList BlockLines(const QByteArray& data, const QString& kind, UINT id, bool nested)
{
    const QStringList lines = QString::fromUtf8(data).split(u'\n');
    const QString header = kind + u' ' + QString::number(id);
    QStringList block;
    bool inside = false;
    int depth = 0;
    for (QString line : lines) {
        line = line.trimmed();
        if (!inside) {
            if (line == header) {
                inside = true;
                // The header counts as level 1, a POPUP adds a level and an END takes one away.
                // With one popup the depth runs 1, 2, 1, 0, and the END that reaches 0 is the
                // menu's own, which is not put into the list.
                depth = 1;
            }
            continue;
        }
        // Comment lines are skipped before the test for an empty line, so they do not end a
        // toolbar or accelerator block.
        if (line.startsWith(u'#'))
            continue;
        if (!nested) {
            if (line.isEmpty())
                break;
            block << line;
            continue;
        }
        if (line.isEmpty())
            continue;
        if (line.startsWith(QStringLiteral("POPUP ")))
            ++depth;
        else if (line == QStringLiteral("END") && --depth == 0)
            return block;
        block << line;
    }
    // A menu whose own END never comes yields no lines at all instead of half a menu.
    if (nested && depth != 0)
        return QStringList();
    return block;
}

QAction* MakeAction(UINT command, const QString& text, QObject* parent)
{
    auto* action = new QAction(text, parent);
    action->setProperty(CommandIdProperty, command);
    return action;
}

// Fills the menu from the block's lines starting at index; returns the index after its END.
int FillMenu(QMenu* menu, const QStringList& lines, int index)
{
    while (index < lines.size()) {
        // The index moves on before the line is examined, so returning it at an END already points
        // behind that END.
        const QString& line = lines.at(index++);
        if (line == QStringLiteral("END"))
            return index;
        if (line == QStringLiteral("SEPARATOR")) {
            menu->addSeparator();
            continue;
        }
        if (line.startsWith(QStringLiteral("POPUP "))) {
            QMenu* popup = menu->addMenu(Unescaped(line.mid(6)));
            // The nested call consumes the popup's lines including its END, and this level resumes
            // at the line after it.
            index = FillMenu(popup, lines, index);
            continue;
        }
        if (line.startsWith(QStringLiteral("ITEM "))) {
            const QString rest = line.mid(5);
            // The first blank parts the number from the caption: "ITEM 101 Open file" gives
            // command 101 and "Open file". Without a blank the caption is empty, and an item whose
            // number does not parse is left out.
            const qsizetype blank = rest.indexOf(u' ');
            bool ok = false;
            const UINT command = rest.left(blank < 0 ? rest.size() : blank).toUInt(&ok);
            if (ok)
                menu->addAction(
                    MakeAction(command, blank < 0 ? QString() : Unescaped(rest.mid(blank + 1)), menu));
        }
    }
    return index;
}

} // namespace

UINT ActionCommandId(const QAction* action)
{
    if (!action)
        return 0;
    const QVariant id = action->property(CommandIdProperty);
    return id.isValid() ? id.toUInt() : 0;
}

bool LoadMenuFromData(const QByteArray& data, QMenu* menu, UINT id)
{
    // The header is looked up separately because an empty menu and a missing one both give no
    // lines, but only the missing one is a failure.
    if (!menu || !HasBlock(data, QStringLiteral("MENU"), id))
        return false;
    const QStringList lines = BlockLines(data, QStringLiteral("MENU"), id, true);
    QStringList closed = lines;
    // BlockLines leaves out the END that closes the menu; with it put back, the top level ends
    // just as a popup does.
    closed << QStringLiteral("END");
    FillMenu(menu, closed, 0);
    return true;
}

bool LoadMenuBarFromData(const QByteArray& data, QMenuBar* bar, UINT id)
{
    if (!bar)
        return false;
    // Clearing comes before the lookup, so a menu that is not found leaves an empty bar and not
    // the previous one.
    bar->clear();
    if (!HasBlock(data, QStringLiteral("MENU"), id))
        return false;
    const QStringList lines = BlockLines(data, QStringLiteral("MENU"), id, true);
    int index = 0;
    // Only popups have a place on a menu bar.
    while (index < lines.size()) {
        const QString& line = lines.at(index++);
        if (!line.startsWith(QStringLiteral("POPUP ")))
            continue;
        QMenu* popup = bar->addMenu(Unescaped(line.mid(6)));
        // FillMenu skips past the popup's END, so this loop sees only lines of the top level.
        index = FillMenu(popup, lines, index);
    }
    return true;
}

bool LoadMenuResource(QMenu* menu, UINT id, ResourceModule module)
{
    return LoadMenuFromData(ReadResources(module, "MENU", id), menu, id);
}

bool LoadMenuBarResource(QMenuBar* bar, UINT id, ResourceModule module)
{
    return LoadMenuBarFromData(ReadResources(module, "MENU", id), bar, id);
}

std::vector<UINT> ToolbarFromData(const QByteArray& data, UINT id)
{
    std::vector<UINT> buttons;
    // The buttons may be spread over several lines, which are joined in order: "101 102 |"
    // followed by "103" gives 101, 102, 0, 103. Words that are neither a bar nor a number are
    // dropped.
    for (const QString& line : BlockLines(data, QStringLiteral("TOOLBAR"), id, false)) {
        for (const QString& word : line.split(u' ', Qt::SkipEmptyParts)) {
            if (word == QStringLiteral("|")) {
                buttons.push_back(0);
                continue;
            }
            bool ok = false;
            const UINT command = word.toUInt(&ok);
            if (ok)
                buttons.push_back(command);
        }
    }
    return buttons;
}

std::vector<UINT> LoadToolbarResource(UINT id, ResourceModule module)
{
    return ToolbarFromData(ReadResources(module, "TOOLBAR", id), id);
}

std::vector<Accelerator> AcceleratorsFromData(const QByteArray& data, UINT id)
{
    std::vector<Accelerator> table;
    for (const QString& line : BlockLines(data, QStringLiteral("ACCELERATORS"), id, false)) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        // A line is a key and a command, as in "Ctrl+S 103"; the key must therefore be written
        // without blanks.
        if (words.size() != 2)
            continue;
        const QKeySequence key = QKeySequence::fromString(words.at(0), QKeySequence::PortableText);
        bool ok = false;
        const UINT command = words.at(1).toUInt(&ok);
        // A key sequence can hold several strokes in a row, but a table entry stands for a single
        // one, so other lines are passed over.
        if (key.count() != 1 || key[0].key() == Qt::Key_unknown || !ok)
            continue;
        table.push_back(Accelerator{key[0], command});
    }
    return table;
}

std::vector<Accelerator> LoadAcceleratorResource(UINT id)
{
    return AcceleratorsFromData(ReadResources(ResourceModule::Program, "ACCELERATORS", id), id);
}

UINT TranslateAccelerator(const std::vector<Accelerator>& table, const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers relevant = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // Modifiers outside these three, such as the keypad flag, are masked out so that they cannot
    // prevent a match.
    Qt::KeyboardModifiers modifiers = event.modifiers() & relevant;
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    for (const Accelerator& accelerator : table) {
        if (accelerator.key.key() != key)
            continue;
        Qt::KeyboardModifiers wanted = accelerator.key.keyboardModifiers() & relevant;
        Qt::KeyboardModifiers pressed = modifiers;
        // A Ctrl letter is a control character, which Shift does not change.
        if (letter && (wanted & Qt::ControlModifier)) {
            wanted &= ~Qt::ShiftModifier;
            pressed &= ~Qt::ShiftModifier;
        }
        // The modifiers must agree exactly: Shift+F5 does not trigger an entry for F5, while
        // Ctrl+Shift+S does trigger one for Ctrl+S. The first matching entry of the table wins.
        if (wanted == pressed)
            return accelerator.command;
    }
    return 0;
}
