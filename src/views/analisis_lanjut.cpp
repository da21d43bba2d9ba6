#include "views/analisis_lanjut.h"

#include "core/analysis/data_analisis_lanjut.h"
#include "core/report/number_format.h"
#include "core/session.h"
#include "views/batas_keputusan.h"
#include "views/memo_cetak.h"
#include "views/user_interface.h"

#include <algorithm>

namespace taviro {

namespace {

const std::vector<std::string> PilihanGandaHeadings = {
    "Btr Baru",         "Btr Asli", "P",    "r pbis",    "r it-sisa",    "r bis",
    "Alpha jk dihapus", "p-nilai",  "D(%)", "Keputusan", "Periksa Kunci"};
const std::vector<std::string> UraianHeadings = {"Btr Baru", "Btr Asli",  "P",
                                                 "r pbis",   "r it-sisa", "Alpha jk dihapus",
                                                 "p-nilai",  "D(%)",      "Keputusan"};

std::vector<std::string> HeadingsFor(bool essay, int options) {
    if (essay) {
        return UraianHeadings;
    }
    std::vector<std::string> headings = PilihanGandaHeadings;
    for (int option = 0; option < options; ++option) {
        headings.push_back(std::string("r ") + static_cast<char>('a' + option));
    }
    headings.push_back("r *");
    return headings;
}

} // namespace

TFAnalisisLanjut::TFAnalisisLanjut(Session& session, UserInterface& ui, TFMemoCetak& preview)
    : AnalysisWindow(session, ui, preview) {
    SetUpHeadingGrid(SG, HeadingsFor(IsEssay(), 0));
}

TDataAnalisisLanjut& TFAnalisisLanjut::Results() const {
    return *session_.Find<TDataAnalisisLanjut>();
}

const TextGrid& TFAnalisisLanjut::Grid(int) const {
    return SG;
}

int TFAnalisisLanjut::KeputusanCol() const {
    return IsEssay() ? 8 : 9;
}

int TFAnalisisLanjut::PeriksaKunciCol() const {
    return IsEssay() ? -1 : 10;
}

CellRole TFAnalisisLanjut::Role(int, int row, int col) const {
    if (row < SG.FixedRows || col < SG.FixedCols) {
        return CellRole::Heading;
    }
    if (col == PeriksaKunciCol() && SG.Cell(row, col) == "YA") {
        return CellRole::Red;
    }
    const std::string_view keputusan = SG.Cell(row, KeputusanCol());
    if (keputusan == "Ditolak") {
        return col == KeputusanCol() ? CellRole::Red : CellRole::Emphasised;
    }
    if (keputusan == "Direvisi") {
        return CellRole::Yellow;
    }
    return CellRole::Normal;
}

void TFAnalisisLanjut::ClearView() {
    for (std::string* label : {&LJumSubyek, &LButirSoal, &LAlpha, &LKR20, &LKR21, &LSEM}) {
        label->clear();
    }
    EmptyDataRows(SG);
}

void TFAnalisisLanjut::RefreshView() {
    TDataAnalisisLanjut& results = Results();
    if (!results.NeedRefresh) {
        return;
    }
    ClearView();
    if (results.NeedRecalc) {
        results.Clear();
        results.Compute(session_.Context());
    }
    FillLabels();
    FillGrid();
    results.NeedRefresh = false;
}

void TFAnalisisLanjut::FillLabels() {
    const TDataAnalisisLanjut& results = Results();
    const NumberFormat format(session_.Global().DecimalSeparator);
    LJumSubyek = format.Int(results.JumSubyek);
    LButirSoal = format.Int(results.Count());
    LAlpha = format.Fixed(results.Alpha, 4, 3);
    LKR20 = format.Fixed(results.KR20, 4, 3);
    LKR21 = format.Fixed(results.KR21, 4, 3);
    LSEM = format.Fixed(results.SEM, 4, 2);
    LBatasDiterima = format.General(results.BatasDiterima);
    LBatasDitolak = format.General(results.BatasDitolak);
}

void TFAnalisisLanjut::FillGrid() {
    const TDataAnalisisLanjut& results = Results();
    const NumberFormat format(session_.Global().DecimalSeparator);
    const int options = results.Count() > 0 && !IsEssay()
                            ? static_cast<int>(results.GetItem(0).RPBisOpsi.size()) - 1
                            : std::clamp(session_.DataMentah().JumPilihan, 0, 26);
    const std::vector<std::string> headings = HeadingsFor(IsEssay(), options);
    if (SG.ColCount() != static_cast<int>(headings.size())) {
        SetUpHeadingGrid(SG, headings);
    } else {
        SG.SetCells(0, 0, headings);
    }
    SG.SetRowCount(results.Count() + 1);
    std::vector<std::string> cells;
    for (int i = 0; i < results.Count(); ++i) {
        const TItemAnalisisLanjut& item = results.GetItem(i);
        cells.clear();
        cells.push_back(format.Int(i + 1));
        cells.push_back(format.Int(item.NoButirAsli));
        cells.push_back(format.Fixed(item.P, 4, 3));
        cells.push_back(format.Fixed(item.RPBis, 4, 3));
        cells.push_back(format.Fixed(item.RItemSisa, 4, 3));
        if (!IsEssay()) {
            cells.push_back(format.Fixed(item.RBis, 4, 3));
        }
        cells.push_back(format.Fixed(item.AlphaJikaDihapus, 4, 3));
        cells.push_back(format.Fixed(item.PNilai, 6, 4));
        cells.push_back(format.Fixed(item.D, 4, 2));
        cells.push_back(item.Keputusan);
        if (!IsEssay()) {
            cells.push_back(item.PeriksaKunci ? "YA" : "-");
            for (const double r : item.RPBisOpsi) {
                cells.push_back(format.Fixed(r, 4, 3));
            }
        }
        SG.SetCells(i + 1, 0, cells);
    }
}

void TFAnalisisLanjut::UbahBatasClick() {
    TDataAnalisisLanjut& results = Results();
    TFBatasKeputusan dialog(ui_, session_.Global().DecimalSeparator);
    dialog.BatasDiterima = results.BatasDiterima;
    dialog.BatasDitolak = results.BatasDitolak;
    dialog.FormShow();
    if (!ui_.ShowBatasKeputusanDialog(dialog) || dialog.Cancelled) {
        return;
    }
    results.BatasDiterima = dialog.BatasDiterima;
    results.BatasDitolak = dialog.BatasDitolak;
    // Only the verdicts depend on the bands: nothing is computed again.
    if (!results.NeedRecalc) {
        results.Decide();
        FillLabels();
        FillGrid();
    } else {
        const NumberFormat format(session_.Global().DecimalSeparator);
        LBatasDiterima = format.General(results.BatasDiterima);
        LBatasDitolak = format.General(results.BatasDitolak);
    }
}

std::vector<std::string> TFAnalisisLanjut::Conventions() const {
    const TDataAnalisisLanjut& results = Results();
    const NumberFormat format(session_.Global().DecimalSeparator);
    const std::string diterima = format.General(results.BatasDiterima);
    const std::string ditolak = format.General(results.BatasDitolak);
    std::vector<std::string> lines = {"Keterangan:"};
    if (IsEssay()) {
        lines.push_back("- Skor butir = skor yang diberikan (butir kosong = 0); skor total = "
                        "SkorAkhir.");
        lines.push_back("- P = rata-rata skor butir dibagi skor ideal butir.");
    } else {
        lines.push_back("- Skor butir = 1 bila dijawab benar, 0 bila salah atau kosong; skor "
                        "total = SkorAkhir.");
        lines.push_back("- P = proporsi subyek yang menjawab benar.");
    }
    lines.push_back("- Semua varians dan simpangan baku dibagi N - 1 (N = jumlah subyek).");
    lines.push_back("- Alpha = k/(k-1) x (1 - jumlah varians butir / varians skor total), k = "
                    "jumlah butir.");
    if (!IsEssay()) {
        lines.push_back("- KR-20 sama dengan Alpha; KR-21 = k/(k-1) x (1 - M(k-M) / (k x varians "
                        "skor total)), M = rata-rata.");
    }
    lines.push_back("- SEM = simpangan baku skor total x akar(1 - Alpha).");
    lines.push_back("- r pbis = korelasi Pearson skor butir dg skor total; r it-sisa = dg skor "
                    "total tanpa butir itu.");
    if (!IsEssay()) {
        lines.push_back("- r bis = r pbis x akar(P(1-P)) / tinggi kurva normal baku pada "
                        "kuantil P.");
        lines.push_back("- r a, r b, ..., r * = korelasi memilih jawaban itu (* = kosong) dg "
                        "skor total.");
        lines.push_back("- Periksa Kunci YA: ada pilihan salah yang korelasinya lebih besar "
                        "daripada kunci.");
    }
    lines.push_back("- Alpha jk dihapus = Alpha butir-butir lainnya; p-nilai = dua pihak dari t "
                    "Student dg db = N - 2.");
    lines.push_back("- D = daya pembeda (%) antara kelompok atas dan bawah, masing-masing 27 % "
                    "subyek.");
    lines.push_back("- Diterima bila D >= " + diterima + ", Direvisi bila " + ditolak + " <= D < " +
                    diterima + ", Ditolak bila D < " + ditolak + ".");
    if (!IsEssay()) {
        lines.push_back("  Butir yang kuncinya perlu diperiksa tidak pernah Diterima.");
    }
    lines.push_back("- NAN = tidak terdefinisi (misalnya varians nol, atau N < 3 untuk p-nilai).");
    return lines;
}

void TFAnalisisLanjut::PrintReport(bool clearFirst) {
    TCetakSG& cetak = session_.CetakSG();
    cetak.SetGrid(SG);
    // Every column as wide as its heading, at least 6: the grid is cut into blocks of about 76
    // characters, each starting with the two item numbers.
    cetak.LeftAligned.reset();
    for (int col = 0; col < SG.ColCount(); ++col) {
        cetak.SetColWidth(col, std::max<int>(6, static_cast<int>(SG.Cell(0, col).size())));
    }
    cetak.LeftAligned.set(static_cast<std::size_t>(KeputusanCol()));
    cetak.LastRepeatedCol = 1;
    cetak.HeaderLines.push_back("ANALISIS LANJUT");
    cetak.HeaderLines.push_back("===============");
    cetak.HeaderLines.push_back("");
    cetak.HeaderLines.push_back("Jumlah Subyek= " + LJumSubyek);
    cetak.HeaderLines.push_back("Butir Soal= " + LButirSoal);
    cetak.HeaderLines.push_back("Alpha= " + LAlpha);
    if (!IsEssay()) {
        cetak.HeaderLines.push_back("KR-20= " + LKR20);
        cetak.HeaderLines.push_back("KR-21= " + LKR21);
    }
    cetak.HeaderLines.push_back("SEM= " + LSEM);
    cetak.HeaderLines.push_back("Batas Diterima= " + LBatasDiterima + " %");
    cetak.HeaderLines.push_back("Batas Ditolak= " + LBatasDitolak + " %");
    for (std::string& line : Conventions()) {
        cetak.FooterLines.push_back(std::move(line));
    }
    cetak.FooterLines.push_back("");
    cetak.Memo = &preview_.MCetak;
    cetak.BuildReport(clearFirst);
}

WindowLayout TFAnalisisLanjut::Layout() {
    WindowLayout layout;
    layout.Caption = "Analisis Lanjut";
    layout.Title = "Analisis Lanjut";
    layout.Values = {Value("Jml Subyek=", LJumSubyek, "LJumSubyek"),
                     Value("Butir Soal =", LButirSoal, "LButirSoal"),
                     Value("Alpha =", LAlpha, "LAlpha")};
    layout.Values.back().Large = true;
    if (!IsEssay()) {
        layout.Values.push_back(Value("KR-20 =", LKR20, "LKR20"));
        layout.Values.push_back(Value("KR-21 =", LKR21, "LKR21"));
    }
    layout.Values.push_back(Value("SEM =", LSEM, "LSEM"));
    layout.Values.push_back(Value("Diterima: D >=", LBatasDiterima, "LBatasDiterima"));
    layout.Values.push_back(Value("Ditolak: D <", LBatasDitolak, "LBatasDitolak"));
    layout.Buttons = {{.Caption = "Ubah Batas Keputusan",
                       .Run = [this] { UbahBatasClick(); },
                       .Where = WindowLayout::Place::InformationBar,
                       .Name = "SBUbahBatas"}};
    layout.Notes = {"Kuning: direvisi", "Merah: ditolak / periksa kunci"};
    layout.GridNames = {"SG"};
    layout.DefaultColumnWidth = 64;
    layout.ColumnWidths = {64, 64};
    return layout;
}

} // namespace taviro
