// Column filters of the channel grid at full capacity (10000 channels):
// opening a drop-down (its distinct values computed, the list shown),
// applying and clearing a condition, beside the unfiltered sort of the same
// grid as the reference.

#include "benchsupport.h"
#include "mainwindow/listviews.h"
#include "sampledata/sampledata.h"
#include "widgets/grid/columnfilters.h"
#include "widgets/grid/customfilterdialog.h"
#include "widgets/grid/filterpopup.h"
#include "widgets/grid/gridview.h"
#include "widgets/qtprompts.h"

#include <QApplication>

#include <memory>

namespace {

enum Column { No = 0, Satellite = 1, Tp = 2, Channel = 3, Sid = 4, VideoPid = 5, Radio = 8 };

struct Fixture {
    std::unique_ptr<Database> db = MakeFullDatabase();
    QtPrompts prompts;
    GridView view{QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true};

    Fixture() {
        view.enableColumnFilters(prompts);
        view.setHeaderStyleEvent([this](int c) {
            return view.filters()->hasCondition(c) ? HeaderStyle::cxS_FilteredHeader
                                                   : HeaderStyle::cxS_NormalHeader;
        });
        RefillChannelStore(*view.store(), *db);
        view.bestFitColumns();
        view.resize(1100, 600);
        view.show();
        settle();
        view.focusDisplayRow(0);
    }
    static void settle() { QApplication::processEvents(); }
    ColumnFilters& filters() { return *view.filters(); }
};

// Widgets must go before the application object: main() resets it.
std::unique_ptr<Fixture> g_fixture;

Fixture& fixture() {
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

// Reference: a header click on the unfiltered grid; each iteration flips
// the order, so every one sorts.
void BM_SortReference(benchmark::State& state) {
    Fixture& f = fixture();
    f.filters().clearAll();
    bool ascending = true;
    for (auto _ : state) {
        f.view.sortByColumn(int(state.range(0)),
                            ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        Fixture::settle();
        ascending = !ascending;
    }
    f.view.sortByColumn(-1, Qt::AscendingOrder);
    Fixture::settle();
    state.SetLabel("reference: unfiltered sort, 10000 rows");
}
BENCHMARK(BM_SortReference)->Arg(Channel)->Arg(VideoPid)->Unit(benchmark::kMillisecond);

// The drop-down's values alone.
void BM_DistinctValues(benchmark::State& state) {
    Fixture& f = fixture();
    f.filters().clearAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.filters().distinctValues(int(state.range(0))));
    state.SetLabel("values of one column, 10000 rows");
}
BENCHMARK(BM_DistinctValues)
    ->Arg(Channel)
    ->Arg(Sid)
    ->Arg(VideoPid)
    ->Arg(Satellite)
    ->Unit(benchmark::kMillisecond);

// A press on the filter button until the drop-down is up and painted.
void openDropDown(benchmark::State& state, int column) {
    Fixture& f = fixture();
    for (auto _ : state) {
        FilterPopup* popup = f.view.openFilterPopup(column);
        Fixture::settle();
        state.PauseTiming();
        popup->close();
        Fixture::settle();
        state.ResumeTiming();
    }
}

void BM_OpenDropDown(benchmark::State& state) {
    fixture().filters().clearAll();
    openDropDown(state, int(state.range(0)));
    state.SetLabel("no condition; 10000 rows give the values");
}
BENCHMARK(BM_OpenDropDown)
    ->Arg(Channel)
    ->Arg(Sid)
    ->Arg(VideoPid)
    ->Arg(Satellite)
    ->Arg(Radio)
    ->Unit(benchmark::kMillisecond);

void BM_OpenDropDownOtherColumnFiltered(benchmark::State& state) {
    Fixture& f = fixture();
    f.filters().clearAll();
    f.filters().setCondition(Radio, ColumnCondition::ofValue(QStringLiteral("TV")));
    Fixture::settle();
    openDropDown(state, Channel);
    f.filters().clearAll();
    state.SetLabel("Channel values of the 9000 TV rows");
}
BENCHMARK(BM_OpenDropDownOtherColumnFiltered)->Unit(benchmark::kMillisecond);

// The custom filter dialog built and shown: its value boxes offer every
// value of the column.
void BM_OpenCustomDialog(benchmark::State& state) {
    Fixture& f = fixture();
    f.filters().clearAll();
    const int column = int(state.range(0));
    for (auto _ : state) {
        auto dialog = std::make_unique<CustomFilterDialog>(
            f.view.store()->column(column), f.filters().distinctValues(column),
            f.filters().condition(column), f.prompts, &f.view);
        dialog->show();
        Fixture::settle();
        state.PauseTiming();
        dialog.reset();
        Fixture::settle();
        state.ResumeTiming();
    }
    state.SetLabel("10000 values in each value box");
}
BENCHMARK(BM_OpenCustomDialog)->Arg(Channel)->Unit(benchmark::kMillisecond);

struct Case {
    int column;
    ColumnCondition condition;
    const char* label;
};

Case conditionCase(int k, Fixture& f) {
    switch (k) {
    case 0:
        return {Satellite, ColumnCondition::ofValue(f.filters().distinctValues(Satellite).at(120)),
                "Satellite = one value: about 40 rows left"};
    case 1:
        return {Radio, ColumnCondition::ofValue(QStringLiteral("TV")),
                "TV / Radio = TV: 1000 scattered rows leave"};
    case 2:
        return {Radio, ColumnCondition::ofValue(QStringLiteral("RADIO")),
                "TV / Radio = RADIO: 1000 scattered rows stay"};
    case 3:
        return {Channel,
                ColumnCondition::custom({FilterOperator::Like, QStringLiteral("%1_")},
                                        {FilterOperator::Like, QStringLiteral("%7%")}, true),
                "Channel like %1_ OR %7%"};
    default:
        return {VideoPid,
                ColumnCondition::custom({FilterOperator::GreaterEqual, QStringLiteral("1000")},
                                        {FilterOperator::Less, QStringLiteral("4000")}),
                "Video PID >= 1000 AND < 4000"};
    }
}

// Setting (or clearing) a condition until the grid has been repainted.
void applyOrClear(benchmark::State& state, bool apply) {
    Fixture& f = fixture();
    f.filters().clearAll();
    const Case c = conditionCase(int(state.range(0)), f);
    const bool sorted = state.range(1) != 0;
    f.view.sortByColumn(sorted ? Channel : -1, Qt::AscendingOrder);
    Fixture::settle();
    int shown = 0;
    for (auto _ : state) {
        if (!apply) {
            state.PauseTiming();
            f.filters().setCondition(c.column, c.condition);
            Fixture::settle();
            state.ResumeTiming();
        }
        if (apply)
            f.filters().setCondition(c.column, c.condition);
        else
            f.filters().clearCondition(c.column);
        Fixture::settle();
        shown = f.view.proxy()->rowCount();
        if (apply) {
            state.PauseTiming();
            f.filters().clearCondition(c.column);
            Fixture::settle();
            state.ResumeTiming();
        }
    }
    f.view.sortByColumn(-1, Qt::AscendingOrder);
    Fixture::settle();
    state.counters["rows"] = shown;
    state.SetLabel(std::string(c.label) + (sorted ? ", sorted by Channel" : ""));
}

void BM_ApplyCondition(benchmark::State& state) {
    applyOrClear(state, true);
}
BENCHMARK(BM_ApplyCondition)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_ClearCondition(benchmark::State& state) {
    applyOrClear(state, false);
}
BENCHMARK(BM_ClearCondition)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunGuiBenchmarks(argc, argv, [] { g_fixture.reset(); });
}
