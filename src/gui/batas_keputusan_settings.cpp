#include "gui/batas_keputusan_settings.h"

#include "core/analysis/data_analisis_lanjut.h"

#include <QSettings>

namespace taviro::gui {

namespace {

const char* const DiterimaKey = "analisisLanjut/batasDiterima";
const char* const DitolakKey = "analisisLanjut/batasDitolak";

QSettings UserSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "taviro", "taviro");
}

} // namespace

void LoadBatasKeputusan(TDataAnalisisLanjut& analysis) {
    const QSettings settings = UserSettings();
    bool diterimaRead = false;
    bool ditolakRead = false;
    const double diterima = settings.value(DiterimaKey).toDouble(&diterimaRead);
    const double ditolak = settings.value(DitolakKey).toDouble(&ditolakRead);
    // A hand-edited file must not give verdicts by impossible bands.
    if (!diterimaRead || !ditolakRead ||
        !TDataAnalisisLanjut::BatasError(diterima, ditolak).empty()) {
        return;
    }
    analysis.BatasDiterima = diterima;
    analysis.BatasDitolak = ditolak;
    analysis.Decide();
}

void SaveBatasKeputusan(double batasDiterima, double batasDitolak) {
    QSettings settings = UserSettings();
    settings.setValue(DiterimaKey, batasDiterima);
    settings.setValue(DitolakKey, batasDitolak);
    settings.sync();
}

} // namespace taviro::gui
