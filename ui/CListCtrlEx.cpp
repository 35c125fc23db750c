/*
 * A report list built on a tree widget, in which each row is a top-level item. Item data and state
 * image live under roles of column 0, and column formats under a role of the header item. A header
 * click goes through OnHeaderItemClick to SortByColumn, which orders the rows with
 * CompareListSortTexts by the sort type of the column. Rows are painted in drawRow, and
 * mousePressEvent toggles the state image in the place where drawRow paints it.
 */
#include "ui/CListCtrlEx.h"

#include "platform/COleDateTime.h"
#include "text/NumberText.h"
#include "ui/CWin11VisualManager.h"
#include "ui/SystemColors.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cwchar>

namespace {

// Used twice: on a row's column 0 it holds the item data, on the header item the format of each
// column.
constexpr int kDataRole = Qt::UserRole;
constexpr int kStateImageRole = Qt::UserRole + 1;
constexpr int kStateImageSize = 16;

// Reduces a comparison to -1, 0 or 1 and needs only the less-than operator. Applied to a library
// result and 0, it turns any negative or positive number into -1 or 1.
template <typename T> int ThreeWay(const T& first, const T& second)
{
    if (first < second)
        return -1;
    if (second < first)
        return 1;
    return 0;
}

// The C library's reading: leading blanks and a sign, then digits up to the first other character.
long long ReadListInteger(const CString& text)
{
    const QString& value = text.q();
    int position = 0;
    while (position < value.size() &&
           (value[position] == ' ' || value[position] == '\t' || value[position] == '\n' ||
            value[position] == '\r' || value[position] == '\v' || value[position] == '\f'))
        ++position;
    bool negative = false;
    if (position < value.size() && (value[position] == '+' || value[position] == '-')) {
        negative = value[position] == '-';
        ++position;
    }
    long long number = 0;
    // Below this limit one more digit cannot overflow. Once the number reaches it, further digits
    // are passed over without effect; numbers of up to 18 digits are read exactly.
    const long long limit = 0x7FFFFFFFFFFFFFFFLL / 10 - 1;
    for (; position < value.size() && value[position] >= '0' && value[position] <= '9'; ++position) {
        if (number < limit)
            number = number * 10 + (value[position].unicode() - '0');
    }
    return negative ? -number : number;
}

bool ReadListDate(const CString& text, COleDateTime& date)
{
    return date.ParseDateTime(text) && date.GetStatus() == COleDateTime::valid;
}

int CompareDates(CString first, CString second, const CString& emptyValue)
{
    if (first.IsEmpty())
        first = emptyValue;
    if (second.IsEmpty())
        second = emptyValue;
    COleDateTime firstDate;
    COleDateTime secondDate;
    if (!ReadListDate(first, firstDate) || !ReadListDate(second, secondDate))
        return 0;
    return ThreeWay(firstDate.m_dt, secondDate.m_dt);
}

int CompareCaseSensitive(const CString& first, const CString& second)
{
    const std::wstring a = first.q().toStdWString();
    const std::wstring b = second.q().toStdWString();
    // Compares by character code without regard to language, so "Z" comes before "a".
    return ThreeWay(std::wcscmp(a.c_str(), b.c_str()), 0);
}

} // namespace

// Reads a number with either decimal sign. When both signs occur, the one whose last place is
// further left is taken as the grouping sign and removed: "1.234,56" and "1,234.56" both become
// 1234.56. A lone comma is a decimal sign, so "1,234" is read as 1.234.
double ReadListDecimal(CString text)
{
    const int lastDot = text.ReverseFind('.');
    const int lastComma = text.ReverseFind(',');
    if (lastDot > 0 && lastComma > 0)
        text.Remove(lastDot < lastComma ? QChar('.') : QChar(','));
    text.Replace(',', '.');
    return StringToDouble(text);
}

int CompareListSortTexts(int sortType, bool ascending, const CString& first, const CString& second)
{
    int order = 0;
    switch (sortType) {
    case LIST_SORT_TEXT:
        order = CompareCaseSensitive(first, second);
        break;
    case LIST_SORT_TEXT_NOCASE:
        order = ThreeWay(first.CompareNoCase(second), 0);
        break;
    case LIST_SORT_INTEGER:
        order = ThreeWay(ReadListInteger(first), ReadListInteger(second));
        break;
    case LIST_SORT_DATE:
        // Rows without a date come last in both directions.
        order = CompareDates(first, second, ascending ? "1.1.2100" : "1.1.1900");
        break;
    case LIST_SORT_DECIMAL:
        order = ThreeWay(ReadListDecimal(first), ReadListDecimal(second));
        break;
    case LIST_SORT_DATE_EMPTY_LAST:
        order = CompareDates(first, second, "1.1.2100");
        break;
    default:
        // An unknown type makes all rows equal, which leaves their order alone in a stable sort.
        return 0;
    }
    // Equal texts stay at 0 when negated, so ties keep their order in both directions.
    return ascending ? order : -order;
}

CHeaderCtrlEx::CHeaderCtrlEx(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
}

CListCtrlEx::CListCtrlEx(QWidget* parent) : QTreeWidget(parent)
{
    m_Header = new CHeaderCtrlEx(this);
    setHeader(m_Header);
    m_Header->setSectionsClickable(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnCount(0);
    ApplyExplorerTheme(this);
    // Sorting hangs on this signal and not on the tree widget's own sorting, which knows nothing
    // of the sort types.
    connect(m_Header, &QHeaderView::sectionClicked, this,
            [this](int column) { OnHeaderItemClick(column, Qt::LeftButton); });
}

CListCtrlEx::~CListCtrlEx() = default;

// Switches only the sorting by header clicks; SortByColumn works in either state.
BYTE CListCtrlEx::EnableSort(BYTE enable)
{
    const BYTE previous = m_SortEnabled;
    m_SortEnabled = enable;
    return previous;
}

bool CListCtrlEx::SetColumnSortTypes(const BYTE* types, int count)
{
    // The old table goes before the new one is checked, so a rejected table leaves the list with
    // none. A null or empty table is a valid way to clear it.
    m_SortTypes.clear();
    if (!types || count <= 0)
        return true;
    for (int index = 0; index < count; ++index) {
        if (types[index] > LIST_SORT_DATE_EMPTY_LAST)
            return false;
    }
    m_SortTypes.assign(types, types + count);
    return true;
}

BOOL CListCtrlEx::SortByColumn(int column, int ascending)
{
    // Column and direction are remembered even when there is no type table and the rows stay where
    // they are.
    m_SortColumn = column;
    m_Ascending = ascending;
    if (m_SortTypes.empty())
        return TRUE;
    // A column beyond the table is sorted as text.
    int type = LIST_SORT_TEXT;
    if (column >= 0 && column < static_cast<int>(m_SortTypes.size()))
        type = m_SortTypes[column];
    struct SortRecord
    {
        QTreeWidgetItem* item;
        CString text;
    };
    // The texts are fetched once per row, not again in each comparison.
    std::vector<SortRecord> records;
    records.reserve(topLevelItemCount());
    for (int row = 0; row < topLevelItemCount(); ++row)
        records.push_back({topLevelItem(row), topLevelItem(row)->text(column)});
    // A stable sort keeps rows with equal texts in their former order, so sorting by one column
    // and then another groups as expected.
    std::stable_sort(records.begin(), records.end(),
                     [type, ascending](const SortRecord& a, const SortRecord& b) {
                         return CompareListSortTexts(type, ascending != 0, a.text, b.text) < 0;
                     });
    // Taking the rows out loses the current row and the selection, so both are noted as item
    // pointers, which stay valid through the move.
    QTreeWidgetItem* current = currentItem();
    QList<QTreeWidgetItem*> selected = selectedItems();
    // Listeners to the list's signals must not see the rows leave and come back as changes of
    // selection. The former blocking state is restored at the end, in case a caller had already
    // blocked them.
    const bool blocked = blockSignals(true);
    // takeTopLevelItem hands the item over without deleting it; until it is added again, the
    // records alone hold it.
    while (topLevelItemCount() > 0)
        takeTopLevelItem(topLevelItemCount() - 1);
    for (const SortRecord& record : records)
        addTopLevelItem(record.item);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
    // NoUpdate moves the current row without touching the selection just restored.
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    blockSignals(blocked);
    viewport()->update();
    return TRUE;
}

COLORREF CListCtrlEx::GetRowBackColor(int row, UINT_PTR /*itemData*/)
{
    // The stripes go by position and not by item, so they stay regular after a sort.
    return row % 2 ? GetSysColor(COLOR_WINDOW) : 0xC4FFFF;
}

int CListCtrlEx::InsertColumn(int column, const CString& heading, int format, int width)
{
    const int count = columnCount();
    // A position outside the table appends the column; the return value tells where it really
    // went.
    if (column < 0 || column > count)
        column = count;
    QStringList labels;
    for (int index = 0; index < count; ++index)
        labels << headerItem()->text(index);
    QList<int> formats;
    for (int index = 0; index < count; ++index)
        formats << headerItem()->data(index, kDataRole).toInt();
    // New columns are added at the right end, so headings and formats are collected, extended at
    // the wanted place and written back in full. Inserting at 1 into A and B gives A, the new one,
    // B.
    labels.insert(column, heading);
    formats.insert(column, format);
    setColumnCount(count + 1);
    setHeaderLabels(labels);
    for (int index = 0; index <= count; ++index)
        headerItem()->setData(index, kDataRole, formats[index]);
    setColumnWidth(column, width);
    return column;
}

int CListCtrlEx::GetColumnFormat(int column) const
{
    if (column < 0 || column >= columnCount())
        return LVCFMT_LEFT;
    // A column that never got a format reads as 0, which is LVCFMT_LEFT.
    return headerItem()->data(column, kDataRole).toInt();
}

QTreeWidgetItem* CListCtrlEx::Row(int row) const
{
    // The row check for the methods below, which take null to mean that there is no such row.
    if (row < 0 || row >= topLevelItemCount())
        return nullptr;
    return topLevelItem(row);
}

int CListCtrlEx::InsertItem(int row, const CString& text, UINT_PTR itemData)
{
    // Without a column the text would have no place to show.
    if (columnCount() == 0)
        setColumnCount(1);
    if (row < 0 || row > topLevelItemCount())
        row = topLevelItemCount();
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(itemData));
    insertTopLevelItem(row, item);
    return row;
}

BOOL CListCtrlEx::SetItemText(int row, int column, const CString& text)
{
    QTreeWidgetItem* item = Row(row);
    if (!item || column < 0 || column >= columnCount())
        return FALSE;
    item->setText(column, text);
    return TRUE;
}

CString CListCtrlEx::GetItemText(int row, int column) const
{
    QTreeWidgetItem* item = Row(row);
    if (!item || column < 0)
        return CString();
    return item->text(column);
}

UINT_PTR CListCtrlEx::GetItemData(int row) const
{
    QTreeWidgetItem* item = Row(row);
    return item ? static_cast<UINT_PTR>(item->data(0, kDataRole).toULongLong()) : 0;
}

BOOL CListCtrlEx::SetItemData(int row, UINT_PTR itemData)
{
    QTreeWidgetItem* item = Row(row);
    if (!item)
        return FALSE;
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(itemData));
    return TRUE;
}

BOOL CListCtrlEx::DeleteItem(int row)
{
    QTreeWidgetItem* item = Row(row);
    if (!item)
        return FALSE;
    // The destructor of a tree item takes it out of its tree, so no separate removal is needed.
    delete item;
    return TRUE;
}

BOOL CListCtrlEx::DeleteAllItems()
{
    clear();
    return TRUE;
}

int CListCtrlEx::GetItemStateImage(int row) const
{
    QTreeWidgetItem* item = Row(row);
    // 0 means no state image and is also the answer for a row that does not exist.
    return item ? item->data(0, kStateImageRole).toInt() : 0;
}

void CListCtrlEx::SetItemStateImage(int row, int image)
{
    if (QTreeWidgetItem* item = Row(row))
        item->setData(0, kStateImageRole, image);
}

bool CListCtrlEx::IsRowSelected(int row) const
{
    QTreeWidgetItem* item = Row(row);
    return item && item->isSelected();
}

void CListCtrlEx::SetRowSelected(int row, bool selected)
{
    if (QTreeWidgetItem* item = Row(row))
        item->setSelected(selected);
}

QRect CListCtrlEx::GetStateImageRect(int row) const
{
    QTreeWidgetItem* item = Row(row);
    // An empty rectangle contains no point, so a click never hits a row without an image.
    if (!item || GetItemStateImage(row) == 0)
        return QRect();
    const QRect cell = visualItemRect(item);
    const int left = header()->sectionViewportPosition(0);
    // Must agree with the check box rectangle in drawRow, or clicks would miss the painted box. In
    // a row 20 pixels high the box starts (20 - 16) / 2 = 2 pixels below the top.
    return QRect(left, cell.top() + (cell.height() - kStateImageSize) / 2, kStateImageSize, kStateImageSize);
}

void CListCtrlEx::OnHeaderItemClick(int column, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !m_SortEnabled)
        return;
    // A different column starts ascending; a click on the same column turns the direction round.
    m_Ascending = column != m_SortColumn ? 1 : !m_Ascending;
    m_SortColumn = column;
    // SortByColumn keeps the selection, so a click has to clear it beforehand.
    for (int row = 0; row < topLevelItemCount(); ++row)
        topLevelItem(row)->setSelected(false);
    SortByColumn(m_SortColumn, m_Ascending);
}

void CListCtrlEx::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    const int row = index.row();
    QTreeWidgetItem* item = Row(row);
    if (!item) {
        QTreeWidget::drawRow(painter, option, index);
        return;
    }
    painter->save();
    const bool keepsSelection = selectionMode() != QAbstractItemView::NoSelection;
    // A selected row stays highlighted without focus as long as the selection mode allows
    // selecting.
    const bool highlighted = item->isSelected() && (hasFocus() || keepsSelection);
    // Spans the whole viewport, so that the row colour also fills the space right of the last
    // column.
    const QRect rowRect(0, option.rect.top(), viewport()->width(), option.rect.height());
    const QPalette& palette = option.palette;
    if (highlighted) {
        painter->fillRect(rowRect, palette.color(QPalette::Highlight));
        painter->setPen(palette.color(QPalette::HighlightedText));
    } else {
        // GetRowBackColor is not const, but painting is.
        auto* self = const_cast<CListCtrlEx*>(this);
        painter->fillRect(rowRect, ColorFromRef(self->GetRowBackColor(row, GetItemData(row))));
        painter->setPen(palette.color(QPalette::Text));
    }
    // The padding is measured in blanks, so it grows with the font. With a blank of 4 pixels, text
    // starts 4 pixels into the first column, after any state image, and 8 into the others.
    const int blank = painter->fontMetrics().horizontalAdvance(' ');
    for (int column = 0; column < columnCount(); ++column) {
        QRect cell(header()->sectionViewportPosition(column), option.rect.top(),
                   header()->sectionSize(column), option.rect.height());
        if (column == 0) {
            const int stateImage = item->data(0, kStateImageRole).toInt();
            if (stateImage != 0) {
                QStyleOptionButton check;
                check.rect = QRect(cell.left(), cell.top() + (cell.height() - kStateImageSize) / 2,
                                   kStateImageSize, kStateImageSize);
                // 2 is the checked image; every other image except 0 is painted unchecked.
                check.state =
                    QStyle::State_Enabled | (stateImage == 2 ? QStyle::State_On : QStyle::State_Off);
                style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, this);
                cell.setLeft(cell.left() + kStateImageSize);
            }
            cell.adjust(blank, 0, -2 * blank, 0);
        } else {
            cell.adjust(2 * blank, 0, -2 * blank, 0);
        }
        const CString text = item->text(column);
        if (text.IsEmpty() || cell.width() <= 0)
            continue;
        int alignment = Qt::AlignLeft;
        const int format = GetColumnFormat(column);
        // The first column is left aligned whatever its format says.
        if (column > 0 && format == LVCFMT_RIGHT)
            alignment = Qt::AlignRight;
        else if (column > 0 && format == LVCFMT_CENTER)
            alignment = Qt::AlignHCenter;
        painter->setClipRect(cell);
        painter->drawText(cell, alignment | Qt::AlignVCenter | Qt::TextSingleLine,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, cell.width()));
    }
    // The clip of the last cell would otherwise cut the focus frame, which runs round the whole
    // row.
    painter->setClipping(false);
    if (item == currentItem() && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.rect = rowRect;
        focus.palette = palette;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
    painter->restore();
}

void CListCtrlEx::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        QTreeWidgetItem* item = itemAt(event->position().toPoint());
        const int row = item ? RowOf(item) : -1;
        // Image 1 becomes 2, and any other becomes 1. The press still goes on to the base class,
        // so it also selects the row as usual.
        if (row >= 0 && GetStateImageRect(row).contains(event->position().toPoint()))
            SetItemStateImage(row, GetItemStateImage(row) == 1 ? 2 : 1);
    }
    QTreeWidget::mousePressEvent(event);
}

void CListCtrlEx::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // The focus frame depends on the focus, so the rows are repainted when it comes or goes.
    viewport()->update();
}

void CListCtrlEx::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}
