#include "views/result_window_table.h"

#include "views/analisis_lanjut.h"
#include "views/daya_pembeda.h"
#include "views/korelasi_butir.h"
#include "views/pengecoh.h"
#include "views/rekap_butir.h"
#include "views/reliabilitas_tes.h"
#include "views/skor.h"
#include "views/skor_dibobot.h"
#include "views/tingkat_kesukaran.h"
#include "views/unggul_asor.h"

#include <array>

namespace taviro {

namespace {

template <typename Logic>
std::unique_ptr<AnalysisWindow> Make(Session& session, UserInterface& ui, TFMemoCetak& preview) {
    return std::make_unique<Logic>(session, ui, preview);
}

constexpr KindPresence Absent = {};
constexpr KindPresence NotReported = {true, ReportPart::None};
constexpr KindPresence Opening = {true, ReportPart::Opening};
constexpr KindPresence OpeningWithoutReport = {true, ReportPart::OpeningWithoutReport};
constexpr KindPresence Body = {true, ReportPart::Body};

using enum MenuColumn;

// The multiple-choice report opens with the weighted scores; the essay analyzer, which has no
// weights, scores and opens an empty report.
const std::array<ResultWindowInfo, 10> Table = {{
    {Window::Skor, MenuLink::LPenyekoran, Penyekoran, "Penyekoran Data", "LPenyekoran", "FSkor",
     NotReported, OpeningWithoutReport, Make<TFSkor>},
    {Window::SkorDibobot, MenuLink::LSkorDibobot, Penyekoran, "Skor Dibobot", "LSkorDibobot",
     "FSkorDibobot", Opening, Absent, Make<TFSkorDibobot>},
    {Window::ReliabilitasTes, MenuLink::LReliabilitas, OlahData, "Reliabilitas", "LReliabilitas",
     "FReliabilitasTes", Body, Body, Make<TFReliabilitasTes>},
    {Window::UnggulAsor, MenuLink::LUnggulAsor, OlahData, "Kel. Unggul dan Asor", "LUnggulAsor",
     "FUnggulAsor", Body, Body, Make<TFUnggulAsor>},
    {Window::DayaPembeda, MenuLink::LDayaPembeda, OlahData, "Daya Pembeda", "LDayaPembeda",
     "FDayaPembeda", Body, Body, Make<TFDayaPembeda>},
    {Window::TingkatKesukaran, MenuLink::LTkKesukaran, OlahData, "Tingkat Kesukaran",
     "LTkKesukaran", "FTingkatKesukaran", Body, Body, Make<TFTingkatKesukaran>},
    {Window::KorelasiButir, MenuLink::LKorelasiButir, OlahData, "Korelasi Skor Butir dg Skor Tot",
     "LKorelasiButir", "FKorelasiButir", Body, Body, Make<TFKorelasiButir>},
    {Window::Pengecoh, MenuLink::LKualitasPengecoh, OlahData, "Kualitas Pengecoh",
     "LKualitasPengecoh", "FPengecoh", Body, Absent, Make<TFPengecoh>},
    {Window::RekapButir, MenuLink::LRekapButir, OlahData, "Rekap Analisis Butir", "LRekapButir",
     "FRekapButir", Body, Body, Make<TFRekapButir>},
    {Window::AnalisisLanjut, MenuLink::LAnalisisLanjut, OlahData, "Analisis Lanjut",
     "LAnalisisLanjut", "FAnalisisLanjut", Body, Body, Make<TFAnalisisLanjut>},
}};

} // namespace

std::span<const ResultWindowInfo> ResultWindowTable() {
    return Table;
}

const ResultWindowInfo* FindResultWindow(MenuLink link) {
    for (const ResultWindowInfo& info : Table) {
        if (info.Link == link) {
            return &info;
        }
    }
    return nullptr;
}

} // namespace taviro
