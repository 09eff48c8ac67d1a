#include "widgets/grid/gridview.h"

#include "widgets/grid/columnfilters.h"
#include "widgets/grid/customfilterdialog.h"
#include "widgets/grid/filterheader.h"
#include "widgets/grid/filterpopup.h"
#include "widgets/grid/griddelegate.h"
#include "widgets/style.h"

#include <QApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {

// A drag's records, with the view and process they come from: a drop
// takes only its own view's.
const char* const kRecordsMimeType = "application/x-dishpoint-records";

constexpr int kIndicatorWidth = 12;
constexpr int kMinColumnWidth = 20;
// Best fit measures only the widest texts of a column, by estimate.
constexpr int kFitCandidates = 32;
// Keys typed within this time extend the search text.
constexpr qint64 kSearchIntervalMs = 1000;

int decimalLength(qlonglong n) {
    int len = n < 0 ? 2 : 1;
    for (qulonglong u = n < 0 ? qulonglong(-(n + 1)) + 1 : qulonglong(n); u >= 10; u /= 10)
        ++len;
    return len;
}

// A text's width as the sum of its characters' advances: no layout, so a
// best fit can rank thousands of texts before it measures the widest.
class TextWidthEstimate {
public:
    explicit TextWidthEstimate(const QFontMetrics& metrics) : m_metrics(metrics) {
        m_latin.fill(-1);
        for (char c = '0'; c <= '9'; ++c)
            m_digit = std::max(m_digit, advance(QLatin1Char(c).unicode()));
    }
    int of(const QString& text) {
        // Code texts ("TV", "MPEG2") share one buffer from row to row.
        if (text.constData() == m_lastText && text.size() == m_lastSize)
            return m_lastWidth;
        int width = 0;
        for (const QChar c : text)
            width += advance(c.unicode());
        m_lastText = text.constData();
        m_lastSize = text.size();
        m_lastWidth = width;
        return width;
    }
    int digit() const { return m_digit; }

private:
    int advance(char16_t c) {
        if (c < m_latin.size()) {
            int& known = m_latin[c];
            if (known < 0)
                known = m_metrics.horizontalAdvance(QChar(c));
            return known;
        }
        auto known = m_other.find(c);
        if (known == m_other.end())
            known = m_other.insert(c, m_metrics.horizontalAdvance(QChar(c)));
        return *known;
    }

    const QFontMetrics& m_metrics;
    std::array<int, 256> m_latin;
    QHash<char16_t, int> m_other;
    int m_digit = 0;
    const QChar* m_lastText = nullptr;
    qsizetype m_lastSize = 0;
    int m_lastWidth = 0;
};

// Widths in proportion to weights that add up to avail, none below its
// minimum. When the minima alone do not fit, every column gets its minimum
// and the view scrolls.
std::vector<int> distribute(const std::vector<int>& weights, int avail,
                            const std::vector<int>& minimum) {
    const int n = int(weights.size());
    std::vector<int> out(minimum.begin(), minimum.begin() + n);
    int minimumSum = 0;
    for (int m : out)
        minimumSum += m;
    if (n == 0 || avail <= minimumSum)
        return out;
    std::vector<double> w(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        w[size_t(i)] = std::max(1, weights[size_t(i)]);
    std::vector<bool> pinned(size_t(n), false);
    std::vector<double> exact(out.begin(), out.end());
    for (;;) {
        double freeWeight = 0;
        int freeAvail = avail;
        for (int i = 0; i < n; ++i) {
            if (pinned[size_t(i)])
                freeAvail -= out[size_t(i)];
            else
                freeWeight += w[size_t(i)];
        }
        bool pinnedMore = false;
        for (int i = 0; i < n; ++i) {
            if (pinned[size_t(i)])
                continue;
            exact[size_t(i)] = w[size_t(i)] * freeAvail / freeWeight;
            if (exact[size_t(i)] < out[size_t(i)]) {
                pinned[size_t(i)] = true;
                exact[size_t(i)] = out[size_t(i)];
                pinnedMore = true;
            }
        }
        if (!pinnedMore)
            break;
    }
    // Whole pixels; what rounding down leaves goes to the widest remainders.
    int used = 0;
    std::vector<std::pair<double, int>> remainders;
    for (int i = 0; i < n; ++i) {
        out[size_t(i)] = int(exact[size_t(i)]);
        used += out[size_t(i)];
        remainders.emplace_back(exact[size_t(i)] - out[size_t(i)], i);
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int k = 0; used < avail && n > 0; ++k, ++used)
        ++out[size_t(remainders[size_t(k % n)].second)];
    return out;
}

// The narrow column on the left: a triangle at the focused row, no numbers.
class RowIndicator : public QHeaderView {
public:
    explicit RowIndicator(QTableView* view) : QHeaderView(Qt::Vertical, view), m_view(view) {
        setSectionsClickable(true);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Fixed);
    }

    QSize sizeHint() const override {
        // The base class measures sections; at 10000 rows that is wasted work.
        return {kIndicatorWidth, QHeaderView::sizeHint().height()};
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid())
            return;
        painter->save();
        painter->fillRect(rect, palette().color(QPalette::Button));
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid() && current.row() == logicalIndex) {
            const int h = std::min(rect.height() - 4, 8);
            const int w = std::max(2, h / 2);
            const QPointF c = QRectF(rect).center();
            QPainterPath arrow;
            arrow.moveTo(c.x() - w / 2.0, c.y() - h / 2.0);
            arrow.lineTo(c.x() + w / 2.0, c.y());
            arrow.lineTo(c.x() - w / 2.0, c.y() + h / 2.0);
            arrow.closeSubpath();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->fillPath(arrow, palette().color(QPalette::WindowText));
        }
        painter->restore();
    }

    QSize sectionSizeFromContents(int) const override {
        return {kIndicatorWidth, defaultSectionSize()};
    }

private:
    QTableView* m_view;
};

} // namespace

GridView::GridView(const QString& objectName, QVector<GridColumn> columns, bool multiSelect,
                   QWidget* parent)
    : QTableView(parent) {
    setObjectName(objectName);
    for (const GridColumn& c : columns)
        m_fitWidths.push_back(c.designWidth);
    m_store = new RowStore(std::move(columns), this);
    m_proxy = new GridProxy(this);
    m_proxy->setSourceModel(m_store);
    m_emptyText = QStringLiteral("<No data to display>");

    setFont(Style::textFont());
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, Style::OddRowColour);
        pal.setColor(group, QPalette::AlternateBase, Style::OddRowColour);
        pal.setColor(group, QPalette::Highlight, Style::SelectedRowColour);
        pal.setColor(group, QPalette::HighlightedText, Style::SelectedTextColour);
    }
    setPalette(pal);
    setItemDelegate(new GridDelegate(this));

    setVerticalHeader(new RowIndicator(this));
    setModel(m_proxy);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setDragEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAlternatingRowColors(false);

    auto* header = new GridHeader(this);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    setHorizontalHeader(header);
    setUpHeader(header);
    setDragDropMode(QAbstractItemView::DragDrop);
    viewport()->setAcceptDrops(true);
    setDefaultDropAction(Qt::MoveAction);
    updateDragState();

    const int rowHeight = QFontMetrics(font()).height() + 4;
    QHeaderView* rows = verticalHeader();
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setFixedWidth(kIndicatorWidth);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        verticalHeader()->viewport()->update();
        // Moving the focus by other means ends a typed search.
        if (!m_searching) {
            m_searchText.clear();
            m_lastSearchMs = 0;
        }
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GridView::onSelectionChanged);
    connect(m_proxy, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_rememberedDisplayRow = focusedDisplayRow(); });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] {
        m_selectionOrder.clear();
        m_inSelectionOrder.clear();
        const int remembered = m_rememberedDisplayRow;
        m_rememberedDisplayRow = -1;
        if (remembered >= 0)
            focusDisplayRow(remembered);
    });
    // Captions change with the language: so does the room they need.
    connect(m_store, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o) {
        if (o == Qt::Horizontal)
            updateMinimumWidths();
    });

    updateMinimumWidths();
}

void GridView::setUpHeader(QHeaderView* header) {
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(kMinColumnWidth);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    // Sorting starts off: the grid shows the records in table order. A third
    // click on the sorted column brings that order back.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorClearable(true);
    setSortingEnabled(true);
    connect(header, &QHeaderView::sectionResized, this, &GridView::onSectionResized,
            Qt::UniqueConnection);
    connect(header, &QHeaderView::sortIndicatorChanged, this, &GridView::onSortChanged,
            Qt::UniqueConnection);
}

// ------------------------------------------------------- column filters

void GridView::enableColumnFilters(Prompts& prompts) {
    m_prompts = &prompts;
    if (m_filters)
        return;
    m_filters = new ColumnFilters(*m_store, this);
    m_proxy->setFilters(m_filters);
    auto* header = new FilterHeader(this);
    header->setFilters(m_filters);
    // Before the view takes it: a new header would sort by its first column.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    setHorizontalHeader(header);
    setUpHeader(header);
    connect(header, &FilterHeader::filterButtonClicked, this,
            [this](int column) { openFilterPopup(column); });
    connect(m_filters, &ColumnFilters::changed, this, &GridView::applyFilters);
    m_proxy->invalidate();
    updateMinimumWidths();
    stretchColumns();
}

void GridView::setHeaderStyleEvent(std::function<HeaderStyle(int column)> event) {
    m_headerStyleEvent = std::move(event);
    refreshHeaderStyles();
}

void GridView::refreshHeaderStyles() {
    for (int c = 0; c < m_store->columnCountTotal(); ++c) {
        const bool filtered =
            m_headerStyleEvent && m_headerStyleEvent(c) == HeaderStyle::cxS_FilteredHeader;
        m_store->setColumnHighlighted(c, filtered);
    }
}

void GridView::applyFilters() {
    const QModelIndex current = currentIndex();
    const int focused = current.isValid() ? m_proxy->mapToSource(current).row() : -1;
    const int column = std::max(current.column(), 0);
    // Filtered and sorted afresh, in one layout change: the rows come in the
    // order a new sort gives (equal values in record order), whichever
    // conditions came before, and the views update once.
    m_proxy->invalidate();
    // The focused record keeps the focus while it is shown; otherwise the
    // first row takes it, in the same column.
    const bool kept =
        focused >= 0 && m_proxy->mapFromSource(m_store->index(focused, column)).isValid();
    if (!kept && m_proxy->rowCount() > 0) {
        const QModelIndex first = m_proxy->index(0, column);
        selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
        scrollTo(first);
    }
    refreshHeaderStyles();
    horizontalHeader()->viewport()->update();
    viewport()->update();
}

FilterPopup* GridView::openFilterPopup(int column) {
    if (!m_filters || column < 0 || column >= m_store->columnCountTotal())
        return nullptr;
    if (m_popup)
        m_popup->close();
    auto* popup = new FilterPopup(*this, column);
    connect(popup, &FilterPopup::customRequested, this, [this](int c) {
        // Once the drop-down's own click has been handled.
        QMetaObject::invokeMethod(
            this, [this, c] { openCustomFilterDialog(c); }, Qt::QueuedConnection);
    });
    m_popup = popup;
    popup->popUp();
    return popup;
}

FilterPopup* GridView::filterPopup() const {
    return m_popup;
}

bool GridView::openCustomFilterDialog(int column) {
    if (!m_filters || !m_prompts || column < 0 || column >= m_store->columnCountTotal())
        return false;
    CustomFilterDialog dialog(m_store->column(column), m_filters->distinctValues(column),
                              m_filters->condition(column), *m_prompts, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return m_filters->setCondition(column, dialog.condition());
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (m_filters && event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        openFilterPopup(std::max(currentIndex().column(), 0));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// ---------------------------------------------------------------- focus

int GridView::focusedRecordIndex() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return -1;
    return m_proxy->mapToSource(current).row();
}

int GridView::focusedDisplayRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

int GridView::recordAt(int displayRow) const {
    return m_proxy->mapToSource(m_proxy->index(displayRow, 0)).row();
}

void GridView::onSelectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
    m_inSelectionOrder.resize(size_t(m_store->recordCount()), false);
    bool removed = false;
    for (const QItemSelectionRange& range : deselected) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const int record = recordAt(row);
            if (record >= 0 && size_t(record) < m_inSelectionOrder.size() &&
                m_inSelectionOrder[size_t(record)]) {
                m_inSelectionOrder[size_t(record)] = false;
                removed = true;
            }
        }
    }
    if (removed) {
        m_selectionOrder.erase(std::remove_if(m_selectionOrder.begin(), m_selectionOrder.end(),
                                              [this](int r) {
                                                  return size_t(r) >= m_inSelectionOrder.size() ||
                                                         !m_inSelectionOrder[size_t(r)];
                                              }),
                               m_selectionOrder.end());
    }
    for (const QItemSelectionRange& range : selected) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const int record = recordAt(row);
            if (record >= 0 && size_t(record) < m_inSelectionOrder.size() &&
                !m_inSelectionOrder[size_t(record)]) {
                m_inSelectionOrder[size_t(record)] = true;
                m_selectionOrder.push_back(record);
            }
        }
    }
}

std::vector<int> GridView::selectedRecordIndexes() const {
    // The remembered order, checked against what the selection model holds.
    const int count = m_store->recordCount();
    std::vector<char> selected(size_t(count), 0);
    std::vector<int> actual;
    // Range by range: selectedRows() tests every row against every range,
    // which is quadratic when thousands of rows were picked one by one.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const int record = m_proxy->mapToSource(m_proxy->index(row, 0)).row();
            if (record >= 0 && record < count && !selected[size_t(record)]) {
                selected[size_t(record)] = 1;
                actual.push_back(record);
            }
        }
    }
    std::vector<int> result;
    result.reserve(actual.size());
    for (int record : m_selectionOrder) {
        if (record < count && selected[size_t(record)] == 1) {
            selected[size_t(record)] = 2;
            result.push_back(record);
        }
    }
    for (int record : actual) {
        if (selected[size_t(record)] == 1)
            result.push_back(record);
    }
    return result;
}

void GridView::focusRecord(int record) {
    const QModelIndex row = m_proxy->mapFromSource(m_store->index(record, 0));
    if (!row.isValid())
        return;
    focusDisplayRow(row.row());
}

void GridView::focusDisplayRow(int position) {
    const int rows = m_proxy->rowCount();
    if (rows == 0)
        return;
    position = std::clamp(position, 0, rows - 1);
    const int column = std::max(currentIndex().column(), 0);
    const QModelIndex target = m_proxy->index(position, column);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    scrollTo(target);
}

void GridView::clearRecordSelection() {
    selectionModel()->clearSelection();
}

void GridView::selectRecords(const std::vector<int>& records, int focus) {
    std::vector<int> rows;
    rows.reserve(records.size());
    for (int record : records) {
        const QModelIndex row = m_proxy->mapFromSource(m_store->index(record, 0));
        if (row.isValid())
            rows.push_back(row.row());
    }
    std::sort(rows.begin(), rows.end());
    // Runs of rows as one range each: thousands of single ranges make every
    // later selection query slow.
    QItemSelection selection;
    const int lastColumn = m_proxy->columnCount() - 1;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] <= rows[j] + 1)
            ++j;
        selection.append(
            QItemSelectionRange(m_proxy->index(rows[i], 0), m_proxy->index(rows[j], lastColumn)));
        i = j + 1;
    }
    const QModelIndex current =
        m_proxy->mapFromSource(m_store->index(focus, std::max(currentIndex().column(), 0)));
    if (current.isValid())
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (current.isValid())
        scrollTo(current);
}

std::vector<int> GridView::shownRecordIndexes() const {
    const int rows = m_proxy->rowCount();
    std::vector<int> records(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        records[size_t(row)] = recordAt(row);
    return records;
}

bool GridView::isSorted() const {
    return horizontalHeader()->sortIndicatorSection() >= 0;
}

void GridView::onSortChanged() {
    updateDragState();
    emit sortChanged();
}

void GridView::clearSort() {
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_proxy->sort(-1);
}

void GridView::setSortedDragHint(const QString& hint) {
    m_sortedDragHint = hint;
    updateDragState();
}

void GridView::setRowsMovable(bool movable) {
    m_rowsMovable = movable;
    updateDragState();
}

bool GridView::takesDrops() const {
    return m_rowsMovable && !isSorted();
}

void GridView::updateDragState() {
    setDragEnabled(takesDrops());
    viewport()->setToolTip(m_rowsMovable && isSorted() ? m_sortedDragHint : QString());
}

QMimeData* GridView::dragMimeData(const std::vector<int>& records) const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QCoreApplication::applicationPid() << quintptr(this) << quint32(records.size());
    for (int record : records)
        out << qint32(record);
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kRecordsMimeType), bytes);
    return mime;
}

std::vector<int> GridView::draggedRecords(const QMimeData* mime) const {
    if (!mime || !mime->hasFormat(QLatin1String(kRecordsMimeType)))
        return {};
    QDataStream in(mime->data(QLatin1String(kRecordsMimeType)));
    qint64 pid = 0;
    quintptr view = 0;
    quint32 count = 0;
    in >> pid >> view >> count;
    if (in.status() != QDataStream::Ok || pid != QCoreApplication::applicationPid() ||
        view != quintptr(this))
        return {};
    std::vector<int> records;
    const int total = m_store->recordCount();
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        qint32 record = -1;
        in >> record;
        if (in.status() == QDataStream::Ok && record >= 0 && record < total)
            records.push_back(record);
    }
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    return records;
}

int GridView::dropTarget(const QPoint& pos, int* lineY) const {
    // The upper half of a row drops before its record, the lower half after
    // it; below the last row, at the end. With a filter on, "after" is
    // right after the record dropped on, whatever is hidden behind it.
    const int row = rowAt(pos.y());
    const int rows = m_proxy->rowCount();
    if (row < 0) {
        *lineY = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) - 1 : 0;
        return m_store->recordCount();
    }
    const int top = rowViewportPosition(row);
    const bool below = pos.y() >= top + rowHeight(row) / 2;
    *lineY = below ? top + rowHeight(row) - 1 : top;
    return recordAt(row) + (below ? 1 : 0);
}

void GridView::startDrag(Qt::DropActions) {
    if (!takesDrops())
        return;
    const std::vector<int> records = selectedRecordIndexes();
    if (records.empty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(dragMimeData(records));
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void GridView::dragEnterEvent(QDragEnterEvent* event) {
    if (!takesDrops() || draggedRecords(event->mimeData()).empty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void GridView::dragMoveEvent(QDragMoveEvent* event) {
    if (!takesDrops() || draggedRecords(event->mimeData()).empty()) {
        event->ignore();
        return;
    }
    int lineY = -1;
    const QPoint pos = event->position().toPoint();
    dropTarget(pos, &lineY);
    // Near the top or bottom edge the rows scroll, so that a drop can reach
    // any place of a long list.
    const int margin = autoScrollMargin();
    if (hasAutoScroll() && (pos.y() < margin || pos.y() > viewport()->height() - margin))
        startAutoScroll();
    if (lineY != m_dropLineY) {
        m_dropLineY = lineY;
        viewport()->update();
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void GridView::dragLeaveEvent(QDragLeaveEvent* event) {
    stopAutoScroll();
    m_dropLineY = -1;
    viewport()->update();
    event->accept();
}

void GridView::dropEvent(QDropEvent* event) {
    stopAutoScroll();
    m_dropLineY = -1;
    viewport()->update();
    const std::vector<int> records = draggedRecords(event->mimeData());
    if (!takesDrops() || records.empty()) {
        event->ignore();
        return;
    }
    int lineY = -1;
    const int target = dropTarget(event->position().toPoint(), &lineY);
    // The view moves nothing itself: the owner moves the records, and the
    // refill shows them.
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit recordsDropped(records, target);
}

void GridView::bestFitColumns() {
    const int columns = m_store->columnCountTotal();
    const int records = m_store->recordCount();
    const QFontMetrics cellMetrics(font());
    const int cellPadding = 2 * GridDelegate::CellMargin + 6;
    TextWidthEstimate estimate(cellMetrics);

    std::vector<std::pair<int, int>> widths; // estimated width, record
    widths.reserve(size_t(records));
    m_valueWidths.assign(size_t(columns), 0);
    m_fitWidths.assign(size_t(columns), kMinColumnWidth);
    for (int c = 0; c < columns; ++c) {
        const GridColumn& col = m_store->column(c);
        // Every text by the sum of its characters' advances, every number
        // by its digits; only the widest of those are laid out.
        widths.clear();
        const bool formatted = col.type == ColumnType::Number && !col.displayFormat.isEmpty();
        const int formatExtra = formatted ? estimate.of(col.displayFormat) : 0;
        for (int r = 0; r < records; ++r) {
            const QVariant& v = m_store->cell(r, c);
            int w = 0;
            if (v.userType() == QMetaType::QString)
                w = estimate.of(*static_cast<const QString*>(v.constData()));
            else if (v.userType() == QMetaType::Int || v.userType() == QMetaType::LongLong)
                w = decimalLength(v.toLongLong()) * estimate.digit() + formatExtra;
            else if (v.isValid())
                w = estimate.of(v.toString());
            widths.emplace_back(w, r);
        }
        const size_t keep = std::min(widths.size(), size_t(kFitCandidates));
        std::partial_sort(widths.begin(), widths.begin() + std::ptrdiff_t(keep), widths.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
        int value = 0;
        for (size_t k = 0; k < keep; ++k) {
            const QString text = m_store->displayText(widths[k].second, c);
            value = std::max(value, cellMetrics.horizontalAdvance(text) + cellPadding);
        }
        m_valueWidths[size_t(c)] = value;
        m_fitWidths[size_t(c)] = std::max(value, m_minimumWidths[size_t(c)]);
    }
    stretchColumns();
}

std::vector<int> GridView::floorWidths() const {
    std::vector<int> floors = m_minimumWidths;
    for (size_t c = 0; c < floors.size() && c < m_valueWidths.size(); ++c)
        floors[c] = std::max(floors[c], m_valueWidths[c]);
    return floors;
}

void GridView::updateMinimumWidths() {
    const int columns = m_store->columnCountTotal();
    const auto* header = qobject_cast<const GridHeader*>(horizontalHeader());
    std::vector<int> minimum(size_t(columns), kMinColumnWidth);
    for (int c = 0; header && c < columns; ++c)
        minimum[size_t(c)] = std::max(kMinColumnWidth, header->captionMinimum(c));
    if (minimum == m_minimumWidths)
        return;
    m_minimumWidths = std::move(minimum);
    stretchColumns();
}

void GridView::stretchColumns() {
    const int columns = m_store->columnCountTotal();
    if (columns == 0 || int(m_fitWidths.size()) != columns ||
        int(m_minimumWidths.size()) != columns)
        return;
    // Every column as wide as its content, then the rest of the width shared
    // out in proportion; where the contents do not all fit, the view scrolls.
    const std::vector<int> widths = distribute(m_fitWidths, viewport()->width(), floorWidths());
    m_stretching = true;
    for (int c = 0; c < columns; ++c) {
        if (horizontalHeader()->sectionSize(c) != widths[size_t(c)])
            horizontalHeader()->resizeSection(c, widths[size_t(c)]);
    }
    m_stretching = false;
}

void GridView::onSectionResized(int section, int, int) {
    if (m_stretching)
        return;
    // The user dragged a column edge: the columns to its right give or take
    // the difference, so the grid keeps filling its width.
    const int columns = m_store->columnCountTotal();
    if (int(m_minimumWidths.size()) != columns)
        return;
    if (section >= 0 && section < columns &&
        horizontalHeader()->sectionSize(section) < m_minimumWidths[size_t(section)]) {
        // Never so narrow that the caption would be cut.
        m_stretching = true;
        horizontalHeader()->resizeSection(section, m_minimumWidths[size_t(section)]);
        m_stretching = false;
    }
    // A column the user made narrower than its content stays so; the cut
    // cells show their text as a tooltip.
    if (section >= 0 && size_t(section) < m_valueWidths.size()) {
        m_valueWidths[size_t(section)] =
            std::min(m_valueWidths[size_t(section)], horizontalHeader()->sectionSize(section));
    }
    const std::vector<int> floors = floorWidths();
    std::vector<int> widths(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
        widths[size_t(c)] = horizontalHeader()->sectionSize(c);
    if (section + 1 < columns) {
        int left = 0;
        for (int c = 0; c <= section; ++c)
            left += widths[size_t(c)];
        const std::vector<int> right(widths.begin() + section + 1, widths.end());
        const std::vector<int> rightMinimum(floors.begin() + section + 1, floors.end());
        const std::vector<int> fitted = distribute(right, viewport()->width() - left, rightMinimum);
        std::copy(fitted.begin(), fitted.end(), widths.begin() + section + 1);
        m_stretching = true;
        for (int c = section + 1; c < columns; ++c)
            horizontalHeader()->resizeSection(c, widths[size_t(c)]);
        m_stretching = false;
    }
    m_fitWidths = widths;
}

void GridView::keyboardSearch(const QString& search) {
    if (search.isEmpty())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool extend = m_lastSearchMs != 0 && now - m_lastSearchMs <= kSearchIntervalMs;
    m_lastSearchMs = now;
    const QString previous = extend ? m_searchText : QString();
    const QString text = previous + search;

    const int rows = m_proxy->rowCount();
    const int column = m_searchColumn >= 0 ? m_searchColumn : std::max(currentIndex().column(), 0);
    if (rows == 0 || column >= m_store->columnCountTotal()) {
        m_searchText = text;
        return;
    }
    // From the focused row on, in display order, round to the top.
    const int start = std::max(focusedDisplayRow(), 0);
    for (int k = 0; k < rows; ++k) {
        const int row = (start + k) % rows;
        if (m_store->displayText(recordAt(row), column).startsWith(text, Qt::CaseInsensitive)) {
            m_searchText = text;
            m_searching = true;
            focusDisplayRow(row);
            m_searching = false;
            return;
        }
    }
    // No row starts so: the key is dropped and the text found so far stays.
    m_searchText = extend ? previous : QString();
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    stretchColumns();
}

void GridView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    if (m_dropLineY >= 0) {
        painter.save();
        painter.setPen(QPen(palette().color(QPalette::Text), 2));
        painter.drawLine(0, m_dropLineY, viewport()->width(), m_dropLineY);
        painter.restore();
    }
    const int rows = m_proxy->rowCount();
    if (rows == 0) {
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop,
                         m_emptyText);
        return;
    }
    // Vertical lines only, down to the last row.
    const int lastRow = rowAt(viewport()->height() - 1);
    const int bottom =
        lastRow >= 0 ? viewport()->height() : rowViewportPosition(rows - 1) + rowHeight(rows - 1);
    painter.setPen(Style::GridLineColour);
    for (int c = 0; c < m_store->columnCountTotal(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int x = columnViewportPosition(c) + columnWidth(c) - 1;
        if (x < 0 || x >= viewport()->width())
            continue;
        painter.drawLine(x, 0, x, bottom - 1);
    }
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (cell.isValid())
        emit cellDoubleClicked(m_proxy->mapToSource(cell).row());
}
