#include "views/batas_keputusan.h"

#include "core/analysis/data_analisis_lanjut.h"
#include "core/report/number_format.h"
#include "core/text/number_text.h"
#include "views/user_interface.h"

#include <optional>

namespace taviro {

namespace {

std::optional<double> ReadBand(const std::string& text, char decimalSeparator) {
    if (auto value = ParseReal(text, decimalSeparator)) {
        return value;
    }
    return ParseReal(text, '.');
}

} // namespace

void TFBatasKeputusan::FormShow() {
    Cancelled = false;
    const NumberFormat format(decimalSeparator_);
    EBatasDiterima = format.General(BatasDiterima);
    EBatasDitolak = format.General(BatasDitolak);
}

void TFBatasKeputusan::BatalClick() {
    Cancelled = true;
}

bool TFBatasKeputusan::FormClose() {
    if (Cancelled) {
        return true;
    }
    const std::optional<double> diterima = ReadBand(EBatasDiterima, decimalSeparator_);
    const std::optional<double> ditolak = ReadBand(EBatasDitolak, decimalSeparator_);
    // Both edits are checked, so the user learns of both mistakes at once.
    if (!diterima) {
        ui_.ShowMessage(std::string(DiterimaErrorMessage));
    }
    if (!ditolak) {
        ui_.ShowMessage(std::string(DitolakErrorMessage));
    }
    if (!diterima || !ditolak) {
        return false;
    }
    if (const std::string error = TDataAnalisisLanjut::BatasError(*diterima, *ditolak);
        !error.empty()) {
        ui_.ShowMessage(error);
        return false;
    }
    BatasDiterima = *diterima;
    BatasDitolak = *ditolak;
    return true;
}

} // namespace taviro
