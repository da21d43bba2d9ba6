#pragma once

#include "core/report/text_grid.h"
#include "views/analysis_window.h"

#include <string>
#include <vector>

namespace taviro {

class TDataAnalisisLanjut;

// The further analysis window of both analyzers: above the grid the number of subjects and of
// items, alpha (multiple choice also KR-20 and KR-21), the standard error of measurement and the
// two bands of the verdict; per item its proportion, correlations, alpha if deleted, p-value,
// discrimination and verdict, and in multiple choice the correlation of every option. Items to
// revise or reject and keys to check stand out. "Ubah Batas Keputusan" changes the bands.
class TFAnalisisLanjut : public AnalysisWindow {
public:
    TFAnalisisLanjut(Session& session, UserInterface& ui, TFMemoCetak& preview);

    // Multiple choice: "Btr Baru", "Btr Asli", "P", "r pbis", "r it-sisa", "r bis",
    // "Alpha jk dihapus", "p-nilai", "D(%)", "Keputusan", "Periksa Kunci", then "r a", "r b",
    // ... and "r *". Essay: without "r bis", "Periksa Kunci" and the options. One row per item.
    TextGrid SG;
    // "XX" until the window is first filled.
    std::string LJumSubyek = "XX";
    std::string LButirSoal = "XX";
    std::string LAlpha;
    std::string LKR20;
    std::string LKR21;
    std::string LSEM;
    std::string LBatasDiterima;
    std::string LBatasDitolak;

    const TextGrid& Grid(int index = 0) const override;
    // Rows to revise yellow and rows to reject emphasised; their verdict and a key to check red.
    CellRole Role(int grid, int row, int col) const override;
    // Recomputes when stale and refills. An error of the computation propagates and leaves the
    // labels and the grid empty.
    void RefreshView() override;
    void FillGrid();
    void PrintReport(bool clearFirst) override;
    WindowLayout Layout() override;
    // "Ubah Batas Keputusan": the bands dialog; after OK the verdicts follow the new bands.
    void UbahBatasClick();

    // The paragraph that ends the report: the conventions of every number.
    std::vector<std::string> Conventions() const;

private:
    TDataAnalisisLanjut& Results() const;
    void ClearView();
    void FillLabels();
    int KeputusanCol() const;
    int PeriksaKunciCol() const;
};

} // namespace taviro
