#include "views/utama.h"

#include "core/progress.h"
#include "core/session.h"
#include "core/taviro_error.h"
#include "views/analysis_window.h"
#include "views/analyzer_windows.h"
#include "views/document_commands.h"
#include "views/impor_spreadsheet.h"
#include "views/result_window_table.h"
#include "views/user_interface.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace taviro {

namespace {

// The links that open no result window, column by column; the result windows' links come from
// their table and stand before these in their column.
constexpr std::array<MenuLinkInfo, 9> OwnLinks = {{
    {MenuLink::LEditDataMentah, MenuColumn::File, "Edit Data Mentah", false, "LEditDataMentah"},
    {MenuLink::LBuatFile, MenuColumn::File, "Buat File Baru", true, "LBuatFile"},
    {MenuLink::LBacaFile, MenuColumn::File, "Baca File yg Ada", true, "LBacaFile"},
    {MenuLink::LImporSpreadsheet, MenuColumn::File, "Impor dari Spreadsheet", true,
     "LImporSpreadsheet"},
    {MenuLink::LSimpan, MenuColumn::File, "Simpan", false, "LSimpan"},
    {MenuLink::LSaveAs, MenuColumn::File, "Simpan dg Nama Lain", false, "LSaveAs"},
    {MenuLink::LKeluar, MenuColumn::File, "Keluar dari Taviro", true, "LKeluar"},
    {MenuLink::LOlahSemua, MenuColumn::Penyekoran, "Olah Semua Otomatis", false, "LOlahSemua"},
    {MenuLink::LGrafik, MenuColumn::OlahData, "Grafik", false, "LGrafik"},
}};

constexpr std::array<MenuColumn, 3> Columns = {MenuColumn::File, MenuColumn::Penyekoran,
                                               MenuColumn::OlahData};

} // namespace

TFUtama::TFUtama(Session& session, UserInterface& ui, AnalyzerWindows& windows)
    : FInfoJawaban(session.Kind()), FAbout(session.Kind()), session_(session), ui_(ui),
      windows_(windows) {
    LNamaFile = session_.Global().FileName;
    for (const MenuLinkInfo& info : Links()) {
        enabled_[info.Link] = info.EnabledAtStart;
    }
}

AnalyzerKind TFUtama::Kind() const {
    return session_.Kind();
}

std::string_view TFUtama::Shortcut(MenuLink link) {
    switch (link) {
    case MenuLink::LBuatFile:
        return "Ctrl+N";
    case MenuLink::LBacaFile:
        return "Ctrl+O";
    case MenuLink::LSimpan:
        return "Ctrl+S";
    case MenuLink::LSaveAs:
        return "Ctrl+Shift+S";
    case MenuLink::LKeluar:
        return "Ctrl+Q";
    default:
        return "";
    }
}

bool TFUtama::IsPilihanGanda() const {
    return Kind() == AnalyzerKind::PilihanGanda;
}

std::string_view TFUtama::ColumnHeading(MenuColumn column) {
    switch (column) {
    case MenuColumn::File:
        return "FILE";
    case MenuColumn::Penyekoran:
        return "PENYEKORAN";
    case MenuColumn::OlahData:
        break;
    }
    return "OLAH DATA";
}

std::string_view TFUtama::ApplicationTitle() const {
    return IsPilihanGanda() ? "Taviro Pilihan Ganda" : "Taviro Uraian";
}

std::string_view TFUtama::Caption() const {
    return IsPilihanGanda() ? "TAVIRO Pilihan Ganda" : "TAVIRO Uraian";
}

std::string_view TFUtama::Title() const {
    return IsPilihanGanda() ? "T A V I R O Pilihan Ganda" : "T A V I R O";
}

std::string_view TFUtama::TitleUraian() const {
    return IsPilihanGanda() ? "" : "Uraian";
}

std::string_view TFUtama::VersionText() const {
    return IsPilihanGanda() ? "Ver 4.0.9  (13 Feb 04)" : "Ver 4.0.5  (22 Feb 04)";
}

std::string TFUtama::SBAboutCaption() {
    std::string names;
    for (std::size_t i = 0; i < TFAbout::Developers.size(); ++i) {
        if (i > 0) {
            names += " dan ";
        }
        names += TFAbout::Developers[i].Name;
    }
    return "Taviro dikembangkan oleh " + names +
           ". Klik di sini untuk mengirimkan saran kepada kami melalui email";
}

std::string TFUtama::SBWebCaption() {
    return "Lihat informasi seputar Taviro di " + std::string(TFAbout::WebAddress);
}

std::string_view TFUtama::MissingKeyMessage() const {
    return IsPilihanGanda()
               ? "Ada sedikit masalah, kunci belum diisi. Mohon isi kunci terlebih dahulu. Untuk "
                 "mengisinya, pilih \"Edit Data Mentah\" selanjutnya isi baris pertama"
               : "Ada sedikit masalah, skor ideal belum diisi. Mohon isi skor ideal terlebih "
                 "dahulu. Untuk mengisinya, pilih \"Edit Data Mentah\" selanjutnya isi baris "
                 "pertama";
}

std::uint32_t TFUtama::BackgroundColor() const {
    // The essay analyzer's menu is the platform's standard green.
    return IsPilihanGanda() ? 14053198u : 32768u;
}

std::vector<MenuLinkInfo> TFUtama::Links() const {
    std::vector<MenuLinkInfo> links;
    for (MenuColumn column : Columns) {
        for (const ResultWindowInfo& info : ResultWindowTable()) {
            if (info.Column == column && info.In(session_.Kind()).Exists) {
                links.push_back(
                    {info.Link, info.Column, info.LinkCaption, false, info.ComponentName});
            }
        }
        for (const MenuLinkInfo& info : OwnLinks) {
            if (info.Column == column) {
                links.push_back(info);
            }
        }
    }
    return links;
}

bool TFUtama::HasLink(MenuLink link) const {
    return enabled_.contains(link);
}

bool TFUtama::IsEnabled(MenuLink link) const {
    const auto found = enabled_.find(link);
    return found != enabled_.end() && found->second;
}

std::map<MenuLink, bool> TFUtama::LinkStates() const {
    return enabled_;
}

void TFUtama::SetEnabled(std::initializer_list<MenuLink> links, bool enabled) {
    for (MenuLink link : links) {
        if (HasLink(link)) {
            enabled_[link] = enabled;
        }
    }
}

void TFUtama::SetColumnEnabled(MenuColumn column, bool enabled) {
    for (const MenuLinkInfo& info : Links()) {
        if (info.Column == column) {
            enabled_[info.Link] = enabled;
        }
    }
}

template <typename Command> bool TFUtama::Guard(Command&& command) {
    try {
        command();
        return true;
    } catch (const TaviroError& error) {
        ui_.ShowError(error.what());
        return false;
    } catch (const OperationCancelled&) {
        // The user's own choice, and the operation left everything as it was: nothing to say.
        return false;
    }
}

void TFUtama::LinkClick(MenuLink link) {
    if (!IsEnabled(link)) {
        return;
    }
    switch (link) {
    case MenuLink::LEditDataMentah:
        EditDataMentah();
        return;
    case MenuLink::LBuatFile:
        BuatFileBaru();
        return;
    case MenuLink::LBacaFile:
        BacaFile();
        return;
    case MenuLink::LImporSpreadsheet:
        ImporSpreadsheet();
        return;
    case MenuLink::LSimpan:
        Simpan();
        return;
    case MenuLink::LSaveAs:
        SimpanDgNamaLain();
        return;
    case MenuLink::LKeluar:
        Keluar();
        return;
    case MenuLink::LOlahSemua:
        OlahSemuaOtomatis();
        return;
    case MenuLink::LGrafik:
        Grafik();
        return;
    default:
        ShowResultWindow(link);
        return;
    }
}

void TFUtama::UpdateMenu() {
    SetColumnEnabled(MenuColumn::Penyekoran, true);
    const bool needRecalc = session_.DataMentah().IsNeedRecalc;
    SetColumnEnabled(MenuColumn::OlahData, !needRecalc);
    if (needRecalc) {
        windows_.ScoresStale();
    }
    LNamaFile = session_.Global().FileName;
}

bool TFUtama::SaveConfirmation() {
    return SaveFirstIfChanged(session_, ui_, Events, [this] { SaveDocument(); });
}

void TFUtama::BuatFileBaru() {
    Guard([this] {
        if (!SaveConfirmation() || !FInfoJawaban.Execute(ui_)) {
            return;
        }
        session_.NewDocument(FInfoJawaban.JumSubyek, FInfoJawaban.JumButir,
                             FInfoJawaban.JumPilihan);
        Events.Replaced();
        OnSetUpGrid();
        SetEnabled({MenuLink::LEditDataMentah, MenuLink::LSimpan, MenuLink::LSaveAs}, true);
        SetColumnEnabled(MenuColumn::Penyekoran, true);
        LNamaFile = session_.Global().FileName;
        ui_.ShowWindow(Window::EditDataMentah);
        UpdateMenu();
    });
}

void TFUtama::BacaFile() {
    std::optional<std::string> path;
    const bool chosen = Guard([&] {
        if (SaveConfirmation()) {
            path = ui_.ChooseFileToOpen();
        }
    });
    if (chosen && path) {
        OpenDocument(*path);
    }
}

void TFUtama::ImporSpreadsheet() {
    Guard([this] {
        if (!SaveConfirmation()) {
            return;
        }
        const std::optional<std::string> path = ui_.ChooseSpreadsheetToOpen();
        if (!path) {
            return;
        }
        TFImporSpreadsheet dialog(Kind());
        dialog.Load(*path);
        if (!ui_.ShowImporSpreadsheetDialog(dialog) || !dialog.Accepted()) {
            return;
        }
        // Built in full before the open document goes: a failure leaves it open.
        TDataMentah data = dialog.BuildData();
        session_.NewImportedDocument(std::move(data));
        Events.Replaced();
        LNamaFile = session_.Global().FileName;
        SetEnabled({MenuLink::LEditDataMentah, MenuLink::LSimpan, MenuLink::LSaveAs}, true);
        OnLoadGridFromData(NoProgress());
        // Nothing of it is on disk yet.
        session_.DataMentah().IsChanged = true;
        windows_.DocumentOpened();
        ui_.ShowWindow(Window::EditDataMentah);
        UpdateMenu();
    });
}

void TFUtama::OpenDocument(const std::string& path) {
    // A document that fails to load leaves the previous one open, with its name and its links.
    if (Events.MayOpen.IsConnected() && !Events.MayOpen(path)) {
        return;
    }
    if (!Guard([&] {
            const std::unique_ptr<Progress> progress = ui_.StartProgress("Membuka dokumen");
            // The editor's grid is filled within the same progress: until it is, "Batal" still
            // puts the previous document back.
            Session::KeptDocument previous = session_.KeepDocument();
            session_.OpenDocument(path, *progress);
            try {
                OnLoadGridFromData(*progress);
            } catch (...) {
                session_.RestoreDocument(std::move(previous));
                throw;
            }
        })) {
        return;
    }
    LNamaFile = session_.Global().FileName;
    RememberDocument();
    // The new document is open whatever follows, so the file links follow it too.
    SetEnabled({MenuLink::LEditDataMentah, MenuLink::LSimpan, MenuLink::LSaveAs}, true);
    // Before the editor is shown, in which the new document's editing begins.
    Events.Replaced();
    Guard([this] {
        session_.DataMentah().IsChanged = false;
        windows_.DocumentOpened();
        ui_.ShowWindow(Window::EditDataMentah);
        session_.AnalButirSoal().MarkAllForRecalc(true);
    });
    UpdateMenu();
}

void TFUtama::OpenAfterAsking(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        ui_.ShowError("File \"" + path + "\" tidak ditemukan.");
        if (Recent.Remove(path)) {
            OnRecentChanged();
        }
        return;
    }
    bool mayOpen = false;
    Guard([&] { mayOpen = SaveConfirmation(); });
    if (mayOpen) {
        OpenDocument(path);
    }
}

void TFUtama::RememberDocument() {
    const std::string& path = session_.Global().FileName;
    if (FileNamePart(path) != UnnamedDocument(Kind()) && Recent.Add(path)) {
        OnRecentChanged();
    }
}

void TFUtama::SaveDocument() {
    if (SaveUnderItsName(session_, ui_, Events)) {
        LNamaFile = session_.Global().FileName;
        RememberDocument();
    }
}

void TFUtama::Simpan() {
    Guard([this] { SaveDocument(); });
}

void TFUtama::SimpanDgNamaLain() {
    Guard([this] {
        std::optional<std::string> chosen = ui_.ChooseFileToSave("");
        if (!chosen) {
            return;
        }
        session_.SaveDocument(*chosen);
        Events.Saved();
        LNamaFile = session_.Global().FileName;
        RememberDocument();
    });
}

void TFUtama::DocumentRecovered() {
    LNamaFile = session_.Global().FileName;
    SetEnabled({MenuLink::LEditDataMentah, MenuLink::LSimpan, MenuLink::LSaveAs}, true);
    Guard([this] {
        OnLoadGridFromData(NoProgress());
        windows_.DocumentOpened();
        session_.AnalButirSoal().MarkAllForRecalc(true);
    });
    session_.DataMentah().IsChanged = true;
    UpdateMenu();
}

void TFUtama::EditDataMentah() {
    Guard([this] { ui_.ShowWindow(Window::EditDataMentah); });
    UpdateMenu();
}

void TFUtama::OpenScoreWindow(Window window) {
    // Scoring without a key could only fail, so the window is not even opened.
    if (session_.DataMentah().Kunci.empty()) {
        ui_.ShowError(std::string(MissingKeyMessage()));
        return;
    }
    if (ScoreFirst()) {
        Guard([&] { ui_.ShowWindow(window); });
    }
    UpdateMenu();
}

bool TFUtama::ScoreFirst() {
    try {
        // With the user's progress and "Batal" when there is scoring to do: a cancelled scoring
        // puts the scores back and opens no window.
        AnalysisWindow::ScoreWithProgress(session_, ui_);
        return true;
    } catch (const OperationCancelled&) {
    } catch (const TaviroCellError& error) {
        OfferGoToCell(error);
    } catch (const TaviroError& error) {
        ui_.ShowError(error.what());
    }
    return false;
}

void TFUtama::OfferGoToCell(const TaviroCellError& error) {
    ui_.Beep();
    if (ui_.AskYesNo(std::string(error.what()) + "\n\n" + std::string(GoToCellQuestion))) {
        OnGoToAnswer(error.Subject, error.Item);
        Guard([this] { ui_.ShowWindow(Window::EditDataMentah); });
    }
}

void TFUtama::PenyekoranData() {
    ShowResultWindow(MenuLink::LPenyekoran);
}

void TFUtama::SkorDibobot() {
    ShowResultWindow(MenuLink::LSkorDibobot);
}

void TFUtama::OlahSemuaOtomatis() {
    Guard([this] {
        // The score error stops the report before its preview opens; the cell can be mended at
        // once, as from the score windows.
        try {
            windows_.OlahSemuaOtomatis();
        } catch (const TaviroCellError& error) {
            OfferGoToCell(error);
        }
    });
    // Even a failed run may have rescored, so the links follow the raw data in any case.
    UpdateMenu();
}

void TFUtama::ShowResultWindow(MenuLink link) {
    const ResultWindowInfo* info = FindResultWindow(link);
    if (info == nullptr || !HasLink(link)) {
        return;
    }
    if (info->Column == MenuColumn::Penyekoran) {
        OpenScoreWindow(info->Id);
    } else {
        Guard([&] { ui_.ShowWindow(info->Id); });
    }
}

void TFUtama::ShowAnalysis(MenuLink link) {
    const ResultWindowInfo* info = FindResultWindow(link);
    if (info != nullptr && info->Column == MenuColumn::OlahData) {
        ShowResultWindow(link);
    }
}

void TFUtama::Grafik() {
    Guard([this] { ui_.ShowWindow(Window::Grafik); });
}

void TFUtama::Keluar() {
    OnClose();
}

bool TFUtama::FormCloseQuery() {
    bool mayClose = false;
    Guard([&] { mayClose = SaveConfirmation(); });
    return mayClose;
}

void TFUtama::FormShow(const std::vector<std::string>& arguments) {
    if (arguments.empty() || !IsFirstShow) {
        return;
    }
    std::string path = arguments.front();
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        path += ' ';
        path += arguments[i];
    }
    IsFirstShow = false;
    OpenDocument(path);
}

void TFUtama::SBAboutClick() {
    ui_.ShowWindow(Window::About);
}

void TFUtama::SBWebClick() {
    ui_.OpenUrl(std::string(TFAbout::WebAddress));
}

} // namespace taviro
