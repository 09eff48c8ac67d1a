#include "widgets/grid/filterpopup.h"

#include "localisation/messages.h"
#include "widgets/grid/columnfilters.h"
#include "widgets/grid/filterheader.h"
#include "widgets/grid/gridview.h"
#include "widgets/style.h"

#include <QCursor>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kVisibleRows = 16;
constexpr int kMinWidth = 120;
constexpr int kMaxWidth = 360;
// Width is measured on the longest texts only (by characters).
constexpr int kMeasured = 32;
constexpr int kTextMargin = 6;
constexpr int kTextPadding = 2 * kTextMargin + 6;

// Rows as high as the grid's, the text clear of the frame.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.fontMetrics.horizontalAdvance(QLatin1Char('M')),
                option.fontMetrics.height() + 5};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, Style::SelectedRowColour);
        const QRect area = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
        const QString text =
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, area.width());
        painter->save();
        painter->setFont(option.font);
        painter->setPen(selected ? Style::SelectedTextColour
                                 : option.palette.color(QPalette::Text));
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter->restore();
    }
};
} // namespace

FilterPopup::FilterPopup(GridView& grid, int column)
    : QFrame(&grid, Qt::Popup), m_grid(grid),
      m_header(qobject_cast<FilterHeader*>(grid.horizontalHeader())), m_column(column) {
    setObjectName(QStringLiteral("filterPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette frame = palette();
    frame.setColor(QPalette::WindowText, QColor(176, 88, 0));
    setPalette(frame);
    setFont(grid.font());

    if (const ColumnFilters* filters = grid.filters())
        m_values = filters->distinctValues(column);
    QStringList items = {ConstText("SFilterBoxAllCaption"), ConstText("SFilterBoxCustomCaption"),
                         ConstText("SFilterBoxBlanksCaption"),
                         ConstText("SFilterBoxNonBlanksCaption")};
    items += m_values;
    m_model = new QStringListModel(items, this);

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("filterList"));
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setMouseTracking(true);
    m_list->setFont(grid.font());
    m_list->setItemDelegate(new EntryDelegate(m_list));
    m_list->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_list);

    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& i) { choose(i.row()); });
    // The entry under a moving mouse is the one Enter would take. Not the
    // list's entered(): that also comes when the list scrolls under a still
    // pointer, and would undo what typing picked.
    m_list->viewport()->installEventFilter(this);
}

QStringList FilterPopup::entries() const {
    return m_model->stringList();
}

int FilterPopup::currentRow() const {
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void FilterPopup::setCurrentRow(int row) {
    const QModelIndex index = m_model->index(row, 0);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

int FilterPopup::rowOfCondition() const {
    const ColumnFilters* filters = m_grid.filters();
    if (!filters)
        return AllRow;
    const ColumnCondition& c = filters->condition(m_column);
    switch (c.kind) {
    case ColumnCondition::Kind::None:
        return AllRow;
    case ColumnCondition::Kind::Blanks:
        return BlanksRow;
    case ColumnCondition::Kind::NonBlanks:
        return NonBlanksRow;
    case ColumnCondition::Kind::Custom:
        return CustomRow;
    case ColumnCondition::Kind::Value:
        break;
    }
    for (qsizetype k = 0; k < m_values.size(); ++k) {
        if (QString::compare(m_values.at(k), c.value, Qt::CaseInsensitive) == 0)
            return FirstValueRow + int(k);
    }
    // The chosen value is no longer shown: no entry stands for the condition.
    return CustomRow;
}

void FilterPopup::popUp() {
    QHeaderView* header = m_grid.horizontalHeader();
    const QFontMetrics fm(m_list->font());

    const QStringList all = m_model->stringList();
    std::vector<std::pair<qsizetype, qsizetype>> lengths; // characters, row
    lengths.reserve(size_t(all.size()));
    for (qsizetype k = 0; k < all.size(); ++k)
        lengths.emplace_back(all.at(k).size(), k);
    const size_t keep = std::min(lengths.size(), size_t(kMeasured));
    std::partial_sort(lengths.begin(), lengths.begin() + std::ptrdiff_t(keep), lengths.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    int textWidth = 0;
    for (size_t k = 0; k < keep; ++k)
        textWidth = std::max(textWidth, fm.horizontalAdvance(all.at(lengths[k].second)));

    const int rows = int(all.size());
    const bool scrolls = rows > kVisibleRows;
    const int rowHeight = std::max(m_list->sizeHintForRow(0), fm.height() + 2);
    const int chrome = 2 * (lineWidth() + 1);
    const int scrollBar =
        scrolls ? m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list) : 0;
    const int sectionWidth = header->sectionSize(m_column);
    const int width =
        std::clamp(textWidth + kTextPadding + scrollBar + chrome, std::max(sectionWidth, kMinWidth),
                   std::max(sectionWidth, kMaxWidth));
    const int height = std::min(rows, kVisibleRows) * rowHeight + chrome;
    m_list->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    // Under the column's header, or above it where the screen ends.
    const int left = header->sectionViewportPosition(m_column);
    QPoint pos = header->mapToGlobal(QPoint(left, header->height()));
    if (const QScreen* screen = header->screen()) {
        const QRect area = screen->availableGeometry();
        if (pos.y() + height > area.bottom() + 1) {
            const int above = header->mapToGlobal(QPoint(left, 0)).y() - height;
            pos.setY(above >= area.top() ? above
                                         : std::max(area.top(), area.bottom() + 1 - height));
        }
        if (pos.x() + width > area.right() + 1)
            pos.setX(area.right() + 1 - width);
        pos.setX(std::max(pos.x(), area.left()));
    }
    setGeometry(QRect(pos, QSize(width, height)));

    setCurrentRow(rowOfCondition());
    m_lastPointer = QCursor::pos();
    if (m_header)
        m_header->setOpenSection(m_column);
    show();
    m_list->setFocus(Qt::PopupFocusReason);
    m_list->scrollTo(m_list->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void FilterPopup::choose(int row) {
    ColumnFilters* filters = m_grid.filters();
    if (row < 0 || row >= m_model->rowCount() || !filters)
        return;
    const int column = m_column;
    const QString value = row >= FirstValueRow ? m_values.at(row - FirstValueRow) : QString();
    close();
    switch (row) {
    case AllRow:
        filters->clearCondition(column);
        break;
    case CustomRow:
        emit customRequested(column);
        break;
    case BlanksRow:
        filters->setCondition(column, ColumnCondition::blanks());
        break;
    case NonBlanksRow:
        filters->setCondition(column, ColumnCondition::nonBlanks());
        break;
    default:
        filters->setCondition(column, ColumnCondition::ofValue(value));
        break;
    }
}

bool FilterPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        const QPoint global = move->globalPosition().toPoint();
        // Moves made up by the toolkit (a window shown under the pointer)
        // come at the place the pointer already was.
        if (global != m_lastPointer) {
            m_lastPointer = global;
            const QModelIndex under = m_list->indexAt(move->position().toPoint());
            if (under.isValid() && under.row() != currentRow())
                setCurrentRow(under.row());
        }
        return false;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(currentRow());
            return true;
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_F4:
            close();
            return true;
        case Qt::Key_Up:
            if (key->modifiers() & Qt::AltModifier) {
                close();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void FilterPopup::mousePressEvent(QMouseEvent* event) {
    // A press on this column's own button closes the drop-down and must not
    // reach the button again, which would open it anew.
    if (!rect().contains(event->position().toPoint())) {
        if (m_header) {
            const QPoint at =
                m_header->viewport()->mapFromGlobal(event->globalPosition().toPoint());
            if (m_header->filterButtonRect(m_column).contains(at))
                setAttribute(Qt::WA_NoMouseReplay);
        }
    }
    QFrame::mousePressEvent(event);
}

void FilterPopup::hideEvent(QHideEvent* event) {
    if (m_header)
        m_header->setOpenSection(-1);
    QFrame::hideEvent(event);
}
