#pragma once

namespace taviro {

// The windows that one window opens over itself.
enum class Window {
    EditDataMentah,
    Skor,
    SkorDibobot,
    ReliabilitasTes,
    UnggulAsor,
    DayaPembeda,
    TingkatKesukaran,
    KorelasiButir,
    Pengecoh,
    RekapButir,
    AnalisisLanjut,
    About,
    // The critical values of the correlation window.
    InfoBatasSig,
    // The charts of the open document.
    Grafik,
};

enum class MenuColumn { File, Penyekoran, OlahData };

// The links of the main menu, named after their components.
enum class MenuLink {
    LEditDataMentah,
    LBuatFile,
    LBacaFile,
    LImporSpreadsheet,
    LSimpan,
    LSaveAs,
    LKeluar,
    LPenyekoran,
    LSkorDibobot,
    LOlahSemua,
    LReliabilitas,
    LUnggulAsor,
    LDayaPembeda,
    LTkKesukaran,
    LKorelasiButir,
    LKualitasPengecoh,
    LRekapButir,
    LAnalisisLanjut,
    LGrafik,
};

} // namespace taviro
