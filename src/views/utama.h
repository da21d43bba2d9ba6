#pragma once

#include "core/signal.h"
#include "views/document_commands.h"
#include "views/info_jawaban.h"
#include "views/konfirmasi.h"
#include "views/recent_documents.h"
#include "views/user_interface.h"
#include "views/window_id.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace taviro {

class AnalyzerWindows;
class TaviroCellError;
class Session;

// One link as the menu draws it.
struct MenuLinkInfo {
    MenuLink Link;
    MenuColumn Column;
    std::string_view Caption;
    bool EnabledAtStart;
    // The component name, which tests and style sheets find the link by.
    std::string_view ComponentName;
};

// The main menu: the only way into every other window. It creates, opens and saves documents,
// guards unsaved changes, opens the editor, the score windows and the analysis windows, runs the
// whole analysis in one go and opens the document named on the command line. Every error of a
// command is shown with ShowError and abandons the command, as the program's error handler does.
class TFUtama {
public:
    TFUtama(Session& session, UserInterface& ui, AnalyzerWindows& windows);

    // The analyzer whose menu this is.
    AnalyzerKind Kind() const;

    // Texts of the window.
    static constexpr std::string_view LabelFileTerbuka = "File yang terbuka:";
    static std::string_view ColumnHeading(MenuColumn column);
    // "Taviro Pilihan Ganda" / "Taviro Uraian": the application's title.
    std::string_view ApplicationTitle() const;
    std::string_view Caption() const;
    // The big title; the essay analyzer shows "Uraian" in a label of its own beside it (empty for
    // multiple choice, whose title holds it).
    std::string_view Title() const;
    std::string_view TitleUraian() const;
    std::string_view VersionText() const;
    // The keyboard shortcut of a link ("Ctrl+N"), empty for one without; F1 is "SBAbout"'s.
    static std::string_view Shortcut(MenuLink link);
    static constexpr std::string_view AboutShortcut = "F1";
    // A score window or "Olah Semua Otomatis" stopped at a cell of the raw data: the question
    // after its message.
    static constexpr std::string_view GoToCellQuestion =
        "Pindah ke sel itu di \"Edit Data Mentah\" untuk memperbaikinya?";
    static std::string SBAboutCaption();
    static std::string SBWebCaption();
    // The message of "Penyekoran Data" and "Skor Dibobot" when the key (essay: the ideal scores)
    // is empty.
    std::string_view MissingKeyMessage() const;
    // Colours as 24-bit values, red in the low byte.
    std::uint32_t BackgroundColor() const;
    static constexpr std::uint32_t LinkColor = 8388608;
    static constexpr std::uint32_t LinkHoverColor = 255;

    // The command-line document has not been opened yet.
    bool IsFirstShow = true;
    // The name of the open document as the menu shows it.
    std::string LNamaFile;
    // The dialogs of the menu; the raw data editor shares the new-file dialog, so that both
    // offer the numbers typed last.
    TFInfoJawaban FInfoJawaban;
    TFAbout FAbout;

    // Connected by the program to the raw data editor: an empty grid for the counts of the raw
    // data, and the grid filled from the raw data, reporting to the progress of the operation
    // (opening a document: a cancelled fill leaves the editor's grid as it was).
    Signal<> OnSetUpGrid;
    Signal<Progress&> OnLoadGridFromData;
    // Connected by the program to the raw data editor: its cursor to the answer cell of a subject
    // and an item (0-based positions in the raw data).
    Signal<int, int> OnGoToAnswer;
    // The documents opened or saved last; OnRecentChanged tells the program to keep the list.
    RecentDocuments Recent;
    Signal<> OnRecentChanged;
    // Connected by the program to closing the main window, which asks FormCloseQuery first.
    Signal<> OnClose;
    // What the menu's commands do to the open document.
    DocumentEvents Events;

    // This analyzer's links, column by column, in the order in which they are drawn.
    std::vector<MenuLinkInfo> Links() const;
    // false also for a link this analyzer does not have.
    bool IsEnabled(MenuLink link) const;
    std::map<MenuLink, bool> LinkStates() const;
    // A click on a link: runs its command when the link is enabled, does nothing otherwise.
    void LinkClick(MenuLink link);

    // Re-evaluates the links: the scoring links on, the analysis links on only while the raw
    // data does not wait for rescoring; shows the file name.
    void UpdateMenu();

    // The commands behind the links.
    void BuatFileBaru();
    void BacaFile();
    // "Impor dari Spreadsheet": after the save-first question, a spreadsheet chosen and mapped
    // in its dialog becomes a new unnamed document, marked changed, shown in the editor.
    void ImporSpreadsheet();
    // Opens the document; one that fails to load shows its message and leaves the previous
    // document open.
    void OpenDocument(const std::string& path);
    // A document chosen outside the file dialog (the recent list, a file dropped on the window):
    // the save-first question, then the document opens. One that no longer exists leaves the
    // recent list.
    void OpenAfterAsking(const std::string& path);
    // The session's document was restored from a recovery copy: the menu, the editor's grid and
    // the windows follow it as after opening, and it stays marked changed.
    void DocumentRecovered();
    void Simpan();
    void SimpanDgNamaLain();
    void EditDataMentah();
    void PenyekoranData();
    void SkorDibobot();
    void OlahSemuaOtomatis();
    // The link of a result window: a score window (PENYEKORAN) checks the key first, an
    // analysis window (OLAH DATA) just opens.
    void ShowResultWindow(MenuLink link);
    // One of the OLAH DATA links.
    void ShowAnalysis(MenuLink link);
    // "Grafik": the charts of the open document.
    void Grafik();
    // "Keluar dari Taviro": closes the window through OnClose.
    void Keluar();
    // The window is about to close (by "Keluar dari Taviro" or the close box): the save question;
    // true when it may close.
    bool FormCloseQuery();
    // The window is shown: opens the document named by the program's arguments, joined with
    // single spaces, the first time only.
    void FormShow(const std::vector<std::string>& arguments);
    // The two buttons of the bottom band.
    void SBAboutClick();
    void SBWebClick();

private:
    // Runs a command; a TaviroError it throws is shown and abandons it. false after an error.
    template <typename Command> bool Guard(Command&& command);
    // The save-first question before the document is discarded: false when the command is to
    // stop.
    bool SaveConfirmation();
    // "Simpan" without the error handling, for the save confirmation.
    void SaveDocument();
    // "Penyekoran Data" and "Skor Dibobot": the key is checked and the subjects scored before the
    // window opens, so that a window that could only show an error does not open.
    void OpenScoreWindow(Window window);
    // Scores the raw data when it waits for it; false after an error, which was shown.
    bool ScoreFirst();
    // A scoring error in a cell of the raw data: its message with a beep and the offer to go to
    // that cell in the editor, which opens there when the user agrees.
    void OfferGoToCell(const TaviroCellError& error);
    // The open document's name goes to the top of the recent list.
    void RememberDocument();
    void SetEnabled(std::initializer_list<MenuLink> links, bool enabled);
    void SetColumnEnabled(MenuColumn column, bool enabled);
    bool HasLink(MenuLink link) const;
    bool IsPilihanGanda() const;

    Session& session_;
    UserInterface& ui_;
    AnalyzerWindows& windows_;
    std::map<MenuLink, bool> enabled_;
};

} // namespace taviro
