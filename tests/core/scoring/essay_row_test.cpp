/*
 * Checks the essay row reader and the ideal score reader. ReadEssayRow splits a comma-separated
 * row and calls one callback for each score, blank mark or faulty piece. It returns how many
 * pieces and characters it consumed. Because the fault callback here throws, a row stops at its
 * first fault and the returned end keeps its default, which the cases expect as zero pieces and
 * zero length. ReadIdealScores returns one score per item, or throws the error its message
 * callback builds for the first fault.
 */
#include "core/scoring/essay_row.h"

#include "core/taviro_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro {
namespace {

// What the reader reported, one entry per piece: "3.5" for a score, "*" or "#" for a blank, and
// "?<piece>" or "!<piece>" for a piece that is not a number or is too large.
struct Reading {
    std::vector<std::string> Events;
    EssayRowEnd End;
};

// Logs every callback into Events. The catch swallows the fault's exception, so the log ends with
// the first fault piece.
Reading Read(const std::string& row, std::size_t items, char point, char otherPoint) {
    Reading reading;
    try {
        reading.End = ReadEssayRow(
            row, items, point, otherPoint,
            [&](std::size_t, double value) { reading.Events.push_back(std::to_string(value)); },
            [&](std::size_t, char mark) { reading.Events.emplace_back(1, mark); },
            [&](std::size_t, EssayFault fault, std::string_view piece) {
                // A TooLarge fault is prefixed with '!', any other fault with '?'.
                reading.Events.push_back((fault == EssayFault::TooLarge ? "!" : "?") +
                                         std::string(piece));
                throw TaviroError("fault");
            });
    } catch (const TaviroError&) {
    }
    return reading;
}

// Formats expected scores the same way the log does, so 3.5 compares as "3.500000".
std::string Score(double value) {
    return std::to_string(value);
}

struct RowCase {
    std::string Row;
    std::size_t Items;
    char Point;
    char OtherPoint;
    std::vector<std::string> Events;
    // Length runs to the end of the last piece read, not past its comma: "1,2,3,4" with 2 items
    // gives 3.
    std::size_t Pieces;
    std::size_t Length;
};

TEST(ReadEssayRow, PiecesBlanksFaultsAndWhereTheRowWasLeft) {
    // With ';' as point, "2;5" reads as 2.5 and ',' still splits the pieces. When both points are
    // ';', a '.' makes the piece not a number. An empty piece or "**" is not a number either.
    // 1000000 passes and 1000001 is too large.
    const RowCase cases[] = {
        {"4,3.5,*,#", 4, '.', '.', {Score(4), Score(3.5), "*", "#"}, 4, 9},
        // A short row stops early; pieces beyond the items are left out of the length.
        {"1,2", 4, '.', '.', {Score(1), Score(2)}, 2, 3},
        {"1,2,3,4", 2, '.', '.', {Score(1), Score(2)}, 2, 3},
        {"1,2,", 2, '.', '.', {Score(1), Score(2)}, 2, 3},
        {"", 3, '.', '.', {}, 0, 0},
        {"5", 0, '.', '.', {}, 0, 0},
        // Forms that skip the plain reading, and either point.
        {"+2,1e1, 3 ,-0", 4, '.', '.', {Score(2), Score(10), Score(3), Score(-0.0)}, 4, 13},
        {"2;5,1.5", 2, ';', '.', {Score(2.5), Score(1.5)}, 2, 7},
        {"1.5", 1, ';', ';', {"?1.5"}, 0, 0},
        {"1,x,2", 3, '.', '.', {Score(1), "?x"}, 0, 0},
        {"1,,2", 3, '.', '.', {Score(1), "?"}, 0, 0},
        {"**", 1, '.', '.', {"?**"}, 0, 0},
        {"1000000,1000001", 2, '.', '.', {Score(1e6), "!1000001"}, 0, 0},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.Row);
        const Reading reading = Read(c.Row, c.Items, c.Point, c.OtherPoint);
        EXPECT_EQ(reading.Events, c.Events);
        EXPECT_EQ(reading.End.Pieces, c.Pieces);
        EXPECT_EQ(reading.End.Length, c.Length);
    }
}

// Names the item by its zero-based index: "5,2" with 3 items faults at item 2. The names array is
// indexed by the fault's enumerator value, so its order follows EssayFault.
TaviroError Message(std::size_t item, EssayFault fault, std::string_view piece) {
    const char* const names[] = {"missing", "not a number", "too large"};
    return TaviroError(std::to_string(item) + " " + names[static_cast<int>(fault)] + " \"" +
                       std::string(piece) + "\"");
}

TEST(ReadIdealScores, ReadsEachItemOrNamesTheFirstFault) {
    struct IdealCase {
        std::string Row;
        std::size_t Items;
        char Point;
        std::vector<double> Ideal;
        std::string Error;
    };
    // The piece past the items (99) is ignored. A blank mark that a subject's row allows is a
    // fault in an ideal row.
    const IdealCase cases[] = {
        {"5,2.5,10,99", 3, '.', {5, 2.5, 10}, ""},   {"5;5,2.5", 2, ';', {5.5, 2.5}, ""},
        {"5,2", 3, '.', {}, "2 missing \"\""},       {"5,*,x", 3, '.', {}, "1 not a number \"*\""},
        {"5,,1", 3, '.', {}, "1 not a number \"\""}, {"5,2e6", 2, '.', {}, "1 too large \"2e6\""},
    };
    for (const IdealCase& c : cases) {
        SCOPED_TRACE(c.Row);
        try {
            EXPECT_EQ(ReadIdealScores(c.Row, c.Items, c.Point, '.', Message), c.Ideal);
            // Reached only when nothing throws, so a case that expects an error fails here.
            EXPECT_EQ(c.Error, "");
        } catch (const TaviroError& error) {
            EXPECT_EQ(error.what(), c.Error);
        }
    }
}

} // namespace
} // namespace taviro
