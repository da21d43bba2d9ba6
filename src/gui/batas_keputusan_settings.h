#pragma once

namespace taviro {
class TDataAnalisisLanjut;
}

namespace taviro::gui {

// The verdict bands are the user's choice and outlive the program: they are kept in the user's
// settings of the organisation "taviro", shared by both analyzers.

// Sets the bands of the analysis from the settings; bands that are missing or cannot be used
// leave the defaults.
void LoadBatasKeputusan(TDataAnalisisLanjut& analysis);
void SaveBatasKeputusan(double batasDiterima, double batasDitolak);

} // namespace taviro::gui
