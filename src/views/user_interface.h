#pragma once

#include "core/progress.h"
#include "views/window_id.h"

#include <memory>
#include <optional>
#include <string>

namespace taviro {

class TFInfoJawaban;
class TFHapusBanyakSubyek;
class TFAmbilNamaSubyek;
class TFGabungDuaFile;
class TFEditBobot;
class TFBatasKeputusan;
class TFPemulihan;
class TFImporSpreadsheet;

// The one way in which window logic reaches the user. The GUI implements it with Qt; tests
// implement it with a scripted fake.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A message box with its text.
    virtual void ShowMessage(const std::string& text) = 0;
    // The error style of the program: a message box with a beep.
    virtual void ShowError(const std::string& text) = 0;
    virtual void Beep() = 0;
    // The yes/no confirmation dialog: true for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;

    enum class SaveAnswer { Yes, No, Cancel };
    // The save-first question before a changed document is discarded.
    virtual SaveAnswer AskSaveFirst() = 0;

    // The open and save dialogs: the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFileToOpen() = 0;
    virtual std::optional<std::string> ChooseFileToSave(const std::string& proposedName) = 0;
    // The save dialog of an export (XLSX or CSV): the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> ChooseExportFile(const std::string& proposedName) = 0;

    // The open dialog of a spreadsheet to import (CSV, XLSX, ODS): the chosen path, or nothing.
    virtual std::optional<std::string> ChooseSpreadsheetToOpen() = 0;

    // Shows the report preview modally.
    virtual void ShowPreview() = 0;

    // Shows another window modally and returns when it is closed.
    virtual void ShowWindow(Window window) = 0;

    // The modal dialogs whose logic lives in the views layer: true when closed with OK.
    virtual bool ShowNewFileDialog(TFInfoJawaban& dialog) = 0;
    virtual bool ShowDeleteRangeDialog(TFHapusBanyakSubyek& dialog) = 0;
    virtual bool ShowImportNamesDialog(TFAmbilNamaSubyek& dialog) = 0;
    virtual bool ShowMergeDialog(TFGabungDuaFile& dialog) = 0;
    // The weight dialog; the logic itself tells whether it was cancelled.
    virtual void ShowEditBobotDialog(TFEditBobot& dialog) = 0;
    // The bands dialog of the item verdicts: true when closed with OK.
    virtual bool ShowBatasKeputusanDialog(TFBatasKeputusan& dialog) = 0;

    // The import dialog of a spreadsheet: true when closed with "Impor".
    virtual bool ShowImporSpreadsheetDialog(TFImporSpreadsheet& dialog) = 0;

    // The recovery question for one recovery copy: "Pulihkan" restores it, "Buang" removes it.
    enum class RecoveryAnswer { Pulihkan, Buang };
    virtual RecoveryAnswer AskRecovery(const TFPemulihan& dialog) = 0;

    // Opens a web address or a mail link with the desktop's default handler.
    virtual void OpenUrl(const std::string& url) = 0;

    // The progress of one long operation, titled with what it does ("Membuka dokumen"); the
    // operation ends when the object goes. The GUI shows a dialog with "Batal" once the operation
    // has run for half a second. The only operation with a default: silent and never cancelled,
    // so that a fake need not script what no test of it asks.
    virtual std::unique_ptr<Progress> StartProgress(const std::string& title) {
        (void)title;
        return std::make_unique<SilentProgress>();
    }
};

} // namespace taviro
