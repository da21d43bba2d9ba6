#pragma once

#include "views/grid_window.h"

#include <string>
#include <utility>
#include <vector>

namespace taviro {

class AnalyzerWindows;
class TFGrafik;

// One grid of a result window as the typeset report prints it: the window's cells and roles.
struct TypesetTable {
    const GridWindow* Window = nullptr;
    int Grid = 0;
    // The grid's own heading when the window shows more than one.
    std::string Title;
};

// One analysis of the typeset report: its heading, its figures, its tables, or the text of an
// analysis that reports as text, or the problem that stopped it.
struct TypesetSection {
    std::string Heading;
    std::vector<std::pair<std::string, std::string>> Values;
    std::vector<std::string> Notes;
    std::vector<TypesetTable> Tables;
    // Lines printed in a fixed-pitch font as they stand: the report of an analysis that reports
    // as text, and after the tables the lines that close a window's text report (legends,
    // tables of critical values).
    std::vector<std::string> TextLines;
    std::vector<std::string> FooterLines;
    // Why the tables are not printed (a subject list left out), or the analysis's problem.
    std::string Remark;
    // The analysis could not be computed; Remark holds its problem.
    bool Failed = false;
};

// The whole analysis laid out for typesetting: the title block, every section in the order of
// "Olah Semua Otomatis", then the charts.
struct TypesetReport {
    // Subject lists longer than this are printed only when asked for.
    static constexpr int MaxListedSubjects = 2000;

    std::string Title;
    std::vector<std::pair<std::string, std::string>> TitleBlock;
    std::vector<TypesetSection> Sections;
    // The items whose trace plots follow the item map.
    std::vector<int> TraceItems;
    // The charts could be formed.
    bool HasCharts = false;
    std::string ChartProblem;
    // The headings of the parts that could not be computed.
    std::vector<std::string> Failed;
};

// Whether subject lists go into the report: always up to MaxListedSubjects subjects, beyond only
// when asked for.
bool ListsSubjects(int subjects, bool asked);

// Computes the whole analysis as "Olah Semua Otomatis" does (a part that cannot be computed shows
// its problem in its place; an error of the scoring propagates) and forms the charts, and
// describes the report of it. The preview's text is left as it is. The date is the
// report's date as printed. The windows and the chart logic must outlive the report, whose tables
// read their grids.
TypesetReport BuildTypesetReport(AnalyzerWindows& windows, TFGrafik& grafik, bool withSubjects,
                                 const std::string& date);

// Today's date as the report prints it: "13 Desember 2026".
std::string TodayText();

// A cell that holds a number (or NAN), which the tables right-align.
bool IsNumberText(std::string_view text);

} // namespace taviro
