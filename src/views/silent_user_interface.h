#pragma once

#include "views/user_interface.h"

#include <string>

namespace taviro {

// The user interface of a run that nobody sits at (the command line, the benchmarks): it shows
// nothing, answers every question with No or Cancel, opens no dialog and keeps the last error.
class SilentUserInterface : public UserInterface {
public:
    std::string LastError;

    void ShowMessage(const std::string&) override {}
    void ShowError(const std::string& text) override { LastError = text; }
    void Beep() override {}
    bool AskYesNo(const std::string&) override { return false; }
    SaveAnswer AskSaveFirst() override { return SaveAnswer::Cancel; }
    std::optional<std::string> ChooseFileToOpen() override { return std::nullopt; }
    std::optional<std::string> ChooseFileToSave(const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseExportFile(const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseSpreadsheetToOpen() override { return std::nullopt; }
    void ShowPreview() override {}
    void ShowWindow(Window) override {}
    bool ShowNewFileDialog(TFInfoJawaban&) override { return false; }
    bool ShowDeleteRangeDialog(TFHapusBanyakSubyek&) override { return false; }
    bool ShowImportNamesDialog(TFAmbilNamaSubyek&) override { return false; }
    bool ShowMergeDialog(TFGabungDuaFile&) override { return false; }
    void ShowEditBobotDialog(TFEditBobot&) override {}
    bool ShowBatasKeputusanDialog(TFBatasKeputusan&) override { return false; }
    bool ShowImporSpreadsheetDialog(TFImporSpreadsheet&) override { return false; }
    // Never asked: a run without a user offers no recovery copies.
    RecoveryAnswer AskRecovery(const TFPemulihan&) override { return RecoveryAnswer::Buang; }
    void OpenUrl(const std::string&) override {}
};

} // namespace taviro
