#pragma once

#include <string>
#include <string_view>

namespace taviro {

class UserInterface;

// The dialog in which the two bands of the item verdict are typed: the discrimination index (in
// percent) from which an item is accepted, and below which it is rejected. The caller fills the
// bands before showing it and reads them back after it was closed with OK.
class TFBatasKeputusan {
public:
    TFBatasKeputusan(UserInterface& ui, char decimalSeparator)
        : ui_(ui), decimalSeparator_(decimalSeparator) {}

    static constexpr std::string_view Caption = "Batas keputusan butir";
    static constexpr std::string_view Heading =
        "Mohon isikan batas daya pembeda (%) untuk keputusan butir";
    static constexpr std::string_view LabelDiterima = "Diterima bila D paling kecil";
    static constexpr std::string_view LabelDitolak = "Ditolak bila D kurang dari";
    static constexpr std::string_view Hint = "(antara 0 dan 100)";
    static constexpr std::string_view DiterimaErrorMessage =
        "Ada kesalahan di isian batas diterima: harus bilangan";
    static constexpr std::string_view DitolakErrorMessage =
        "Ada kesalahan di isian batas ditolak: harus bilangan";

    // The bands: filled by the caller, read back by the caller after an accepted close.
    double BatasDiterima = 40;
    double BatasDitolak = 20;
    bool Cancelled = false;
    // The texts of the two edits.
    std::string EBatasDiterima;
    std::string EBatasDitolak;

    // The dialog is shown: not cancelled, the bands as text with the user's decimal separator.
    void FormShow();
    // "Batal" (and Esc): the close that follows keeps the caller's bands.
    void BatalClick();
    // Any close other than "Batal": whether the dialog may close. Both edits are read (with the
    // user's decimal separator or '.'); a text that is no number, a band outside 0 .. 100 or a
    // rejection band above the acceptance band shows its message, changes neither band and keeps
    // the dialog open.
    bool FormClose();

private:
    UserInterface& ui_;
    char decimalSeparator_;
};

} // namespace taviro
