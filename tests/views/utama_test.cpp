/*
 * Tests the TFUtama main menu by driving it against a FakeUserInterface that records every window,
 * error, question, proposed save name, preview and URL, and answers dialogs from lists the test
 * fills in beforehand. Each test builds a Menu fixture, sets the fake's answers, calls LinkClick,
 * OpenDocument, OpenAfterAsking, FormShow or FormCloseQuery, and then checks the records, the
 * session's data and the set of enabled links. The expected link sets are unions of four named
 * groups, and Essay drops the two links the essay analyzer lacks. Documents are copied into a
 * per-fixture temporary folder so saved files can be read back.
 */
#include "views/utama.h"

#include "core/session.h"
#include "support/analyzer_kinds.h"
#include "support/fake_user_interface.h"
#include "support/test_files.h"
#include "views/analyzer_windows.h"
#include "views/skor.h"
#include "views/unggul_asor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace taviro {
namespace {

namespace fs = std::filesystem;
using SaveAnswer = UserInterface::SaveAnswer;
using LinkSet = std::set<MenuLink>;
using test::BothKinds;
using test::ExampleDocument;

// The links expected with no document open. Tests of failed opens, cancelled dialogs and disabled
// clicks expect the menu to stay at exactly this set.
const LinkSet StartLinks = {MenuLink::LBuatFile, MenuLink::LBacaFile, MenuLink::LImporSpreadsheet,
                            MenuLink::LKeluar};
// Enabled for any open document, named or not, scored or not. These seven plus ScoringLinks are
// the ten links expected after a new document or after an edit that needs rescoring.
const LinkSet FileLinks = {MenuLink::LEditDataMentah, MenuLink::LBuatFile,
                           MenuLink::LBacaFile,       MenuLink::LImporSpreadsheet,
                           MenuLink::LSimpan,         MenuLink::LSaveAs,
                           MenuLink::LKeluar};
// Tests expect these links as soon as a document exists, even before any scoring.
const LinkSet ScoringLinks = {MenuLink::LPenyekoran, MenuLink::LSkorDibobot, MenuLink::LOlahSemua};
// Tests expect these only while the scores are current. The total is 7 + 3 + 9 = 19, matching
// LinkStates().size() for the multiple-choice kind in LinksAtStart.
const LinkSet AnalysisLinks = {
    MenuLink::LReliabilitas, MenuLink::LUnggulAsor,     MenuLink::LDayaPembeda,
    MenuLink::LTkKesukaran,  MenuLink::LKorelasiButir,  MenuLink::LKualitasPengecoh,
    MenuLink::LRekapButir,   MenuLink::LAnalisisLanjut, MenuLink::LGrafik};

// Merges the sets; std::set drops duplicates, so overlapping groups are harmless. For example,
// Union({FileLinks, ScoringLinks}) has 10 links.
LinkSet Union(std::initializer_list<LinkSet> sets) {
    LinkSet all;
    for (const LinkSet& set : sets) {
        all.insert(set.begin(), set.end());
    }
    return all;
}

// The links the essay analyzer has of a set.
LinkSet Essay(LinkSet links) {
    // Taking links by value leaves the caller's set untouched. erase on a missing key does
    // nothing, so Essay also works on sets without these links. Removing two from the 19 gives the
    // 17 that LinksAtStart expects for Uraian.
    links.erase(MenuLink::LSkorDibobot);
    links.erase(MenuLink::LKualitasPengecoh);
    return links;
}

// One analyzer with its main menu, a user who answers the new-file dialog with 4 subjects,
// 3 items and 5 options, and the program's editor hooks recorded in a log.
class Menu {
public:
    // Defaults to the multiple-choice kind, which most tests use.
    explicit Menu(AnalyzerKind kind = AnalyzerKind::PilihanGanda)
        : session(kind), windows(session, ui), utama(session, ui, windows) {
        // The returned Connection objects are kept in hooks for the fixture's lifetime. Log
        // records "SetUpGrid" for a new document and "LoadGridFromData" for an opened one, which
        // is how tests tell the two paths apart.
        hooks.push_back(utama.OnSetUpGrid.Connect([this] { Log.emplace_back("SetUpGrid"); }));
        hooks.push_back(utama.OnLoadGridFromData.Connect(
            [this](Progress&) { Log.emplace_back("LoadGridFromData"); }));
        // Fills the fields as text and then returns the dialog's own FormCloseQuery, so the
        // dialog's validation decides whether the new file is accepted. Per
        // NewDocumentEnablesFileAndScoringLinksAndOpensTheEditor, the essay dialog ignores the
        // option count.
        ui.OnNewFileDialog = [this](TFInfoJawaban& dialog) {
            dialog.EJumSubyek = "4";
            dialog.EJumButir = "3";
            dialog.EJumPilihan = "5";
            return dialog.FormCloseQuery(ui);
        };
    }

    // Declaration order is construction order: ui and session exist before windows and utama,
    // which are handed references to them in the initializer list.
    test::FakeUserInterface ui;
    Session session;
    AnalyzerWindows windows;
    TFUtama utama;
    // Each Menu gets its own folder, so file names only need to be unique within one test case.
    test::TempFolder folder;
    std::vector<std::string> Log;
    std::vector<Connection> hooks;

    // The fixture document of the kind copied into the temporary folder.
    std::string Copy(const std::string& name) {
        // The name may contain subfolders, as in "My Data/ujian.tav" or "hilang/ujian.tav".
        // create_directories makes the parent, and does nothing if it already exists.
        const fs::path target = folder.Path() / name;
        fs::create_directories(target.parent_path());
        // The source depends only on the session's kind; the name given controls only where the
        // copy lands and which extension it shows. The throwing copy_file overload fails if the
        // target already exists, so each name is copied once per fixture.
        fs::copy_file(ExampleDocument(session.Kind()), target);
        return target.string();
    }

    // Reduces LinkStates to the links that are enabled, so tests compare sets regardless of order
    // and of the disabled entries.
    LinkSet Enabled() const {
        LinkSet enabled;
        for (const auto& [link, isEnabled] : utama.LinkStates()) {
            if (isEnabled) {
                enabled.insert(link);
            }
        }
        return enabled;
    }

    // The placeholder name for the kind. Tests see "Belum_ada_nama.tav" for the multiple-choice
    // kind.
    std::string Unnamed() const { return std::string(UnnamedDocument(session.Kind())); }

    // An unsaved change that a save makes visible in the file.
    void ChangeFirstName() {
        // "Zed" is later searched for in the file on disk to tell whether a save happened.
        // IsChanged is set explicitly so the menu treats the document as unsaved.
        session.DataMentah().GetJawaban(0).Nama = "Zed";
        session.DataMentah().IsChanged = true;
    }
};

TEST(UtamaTest, LinksAtStart) {
    Menu pg;
    EXPECT_EQ(pg.Enabled(), StartLinks);
    // Counts every link, enabled or not: 19 for this kind, 17 for Uraian.
    EXPECT_EQ(pg.utama.LinkStates().size(), 19u);
    EXPECT_EQ(pg.utama.LNamaFile, "Belum_ada_nama.tav");

    Menu uraian(AnalyzerKind::Uraian);
    EXPECT_EQ(uraian.Enabled(), StartLinks);
    EXPECT_EQ(uraian.utama.LinkStates().size(), 17u);
    EXPECT_EQ(uraian.utama.LNamaFile, "Belum_ada_nama.tur");
    // "Olah Semua Otomatis" takes the place of "Skor Dibobot"; no distractor link.
    std::vector<std::string> captions;
    // Skips the File column and keeps the scoring and analysis captions in display order: 3 + 9 -
    // 2 = 10 captions for Uraian.
    for (const MenuLinkInfo& info : uraian.utama.Links()) {
        if (info.Column != MenuColumn::File) {
            captions.emplace_back(info.Caption);
        }
    }
    const std::vector<std::string> expected = {"Penyekoran Data",
                                               "Olah Semua Otomatis",
                                               "Reliabilitas",
                                               "Kel. Unggul dan Asor",
                                               "Daya Pembeda",
                                               "Tingkat Kesukaran",
                                               "Korelasi Skor Butir dg Skor Tot",
                                               "Rekap Analisis Butir",
                                               "Analisis Lanjut",
                                               "Grafik"};
    EXPECT_EQ(captions, expected);
}

// With nothing open, every link outside StartLinks is disabled. Clicking each one must show
// nothing, report nothing and leave the link set as it was.
TEST(UtamaTest, DisabledLinksDoNothing) {
    for (AnalyzerKind kind : BothKinds()) {
        Menu m(kind);
        for (const auto& [link, enabled] : m.utama.LinkStates()) {
            if (!enabled) {
                m.utama.LinkClick(link);
            }
        }
        // Links the essay analyzer does not have do nothing either.
        m.utama.LinkClick(MenuLink::LSkorDibobot);
        m.utama.LinkClick(MenuLink::LKualitasPengecoh);
        EXPECT_TRUE(m.ui.WindowsShown.empty());
        EXPECT_TRUE(m.ui.Errors.empty());
        EXPECT_EQ(m.ui.PreviewsShown, 0);
        EXPECT_EQ(m.Enabled(), StartLinks);
    }
}

TEST(UtamaTest, NewDocumentEnablesFileAndScoringLinksAndOpensTheEditor) {
    struct Case {
        AnalyzerKind Kind;
        std::string FileVersion;
        int JumPilihan;
    };
    // The essay dialog does not ask for options: the count of the open document stays.
    for (const Case& c :
         {Case{AnalyzerKind::PilihanGanda, "4.0.2", 5}, Case{AnalyzerKind::Uraian, "2.0.0", 0}}) {
        // A document is opened first so the new one replaces real data. Clearing WindowsShown and
        // Log afterwards isolates what LBuatFile itself records.
        Menu m(c.Kind);
        m.utama.OpenDocument(m.Copy("ujian" + std::string(DocumentExtension(c.Kind))));
        m.ui.WindowsShown.clear();
        m.Log.clear();

        m.utama.LinkClick(MenuLink::LBuatFile);

        const TDataMentah& data = m.session.DataMentah();
        EXPECT_EQ(data.JumSubyek, 4);
        EXPECT_EQ(data.JumButir, 3);
        EXPECT_EQ(data.JumPilihan, c.Kind == AnalyzerKind::PilihanGanda ? 5 : 0);
        // The new document starts with an empty key, which is why the scoring tests later meet the
        // empty-key message.
        EXPECT_TRUE(data.Kunci.empty());
        EXPECT_EQ(m.session.Global().FileName, m.Unnamed());
        EXPECT_EQ(m.session.Global().FileVersion, c.FileVersion);
        EXPECT_EQ(m.utama.LNamaFile, m.Unnamed());
        EXPECT_EQ(m.Log, std::vector<std::string>{"SetUpGrid"});
        EXPECT_EQ(m.ui.WindowsShown, std::vector<Window>{Window::EditDataMentah});
        // The new data are not scored yet.
        const LinkSet expected = Union({FileLinks, ScoringLinks});
        EXPECT_EQ(m.Enabled(), c.Kind == AnalyzerKind::PilihanGanda ? expected : Essay(expected));
        // GroupsCurrent false marks the upper/lower groups as stale after the data changed.
        EXPECT_FALSE(m.windows.Get<TFUnggulAsor>().GroupsCurrent);
    }
}

TEST(UtamaTest, CancelledNewFileDialogChangesNothing) {
    Menu m;
    // BatalClick plus a false return simulates the user dismissing the dialog. The menu must
    // neither set up the grid nor open the editor.
    m.ui.OnNewFileDialog = [](TFInfoJawaban& dialog) {
        dialog.BatalClick();
        return false;
    };
    m.utama.LinkClick(MenuLink::LBuatFile);
    EXPECT_EQ(m.ui.NewFileDialogsShown, 1);
    EXPECT_EQ(m.Enabled(), StartLinks);
    EXPECT_TRUE(m.ui.WindowsShown.empty());
    EXPECT_TRUE(m.Log.empty());
}

TEST(UtamaTest, OpeningEnablesEveryLinkOfScoredData) {
    for (AnalyzerKind kind : BothKinds()) {
        Menu m(kind);
        const std::string path = m.Copy("ujian" + std::string(DocumentExtension(kind)));
        // The fake open dialog returns the queued path.
        m.ui.FilesToOpen = {path};
        // Set true beforehand so that, for the multiple-choice kind, the test can see opening
        // reset it.
        m.windows.Get<TFUnggulAsor>().GroupsCurrent = true;

        m.utama.LinkClick(MenuLink::LBacaFile);

        EXPECT_TRUE(m.ui.Errors.empty());
        EXPECT_EQ(m.session.Global().FileName, path);
        EXPECT_EQ(m.utama.LNamaFile, path);
        EXPECT_FALSE(m.session.DataMentah().IsChanged);
        EXPECT_EQ(m.Log, std::vector<std::string>{"LoadGridFromData"});
        EXPECT_EQ(m.ui.WindowsShown, std::vector<Window>{Window::EditDataMentah});
        // The score window shows the loaded scores at once.
        EXPECT_NE(m.windows.Get<TFSkor>().LRata2, "XX");
        const LinkSet all = Union({FileLinks, ScoringLinks, AnalysisLinks});
        EXPECT_EQ(m.Enabled(), kind == AnalyzerKind::PilihanGanda ? all : Essay(all));
        if (kind == AnalyzerKind::PilihanGanda) {
            EXPECT_FALSE(m.windows.Get<TFUnggulAsor>().GroupsCurrent);
        }
    }
}

TEST(UtamaTest, EditDisablesAnalysisLinksUntilRescored) {
    Menu m;
    m.utama.OpenDocument(m.Copy("ujian.tav"));
    m.windows.Get<TFUnggulAsor>().GroupsCurrent = true;
    // The editor changes an answer; the score window scores when shown.
    m.ui.OnShowWindow = [&m](Window window) {
        if (window == Window::EditDataMentah) {
            m.session.DataMentah().GetJawaban(2).Jwb = "abd";
            m.session.DataMentah().IsChanged = true;
            m.session.DataMentah().IsNeedRecalc = true;
        } else if (window == Window::Skor) {
            m.windows.Get<TFSkor>().RefreshView();
        }
    };

    m.utama.LinkClick(MenuLink::LEditDataMentah);
    // The menu is updated after the editor returns. IsNeedRecalc removes the analysis links and
    // the upper/lower groups become stale.
    EXPECT_EQ(m.Enabled(), Union({FileLinks, ScoringLinks}));
    EXPECT_FALSE(m.windows.Get<TFUnggulAsor>().GroupsCurrent);

    // The second handler only rescores, so scoring through LPenyekoran restores all analysis
    // links.
    m.ui.OnShowWindow = [&m](Window window) {
        if (window == Window::Skor) {
            m.windows.Get<TFSkor>().RefreshView();
        }
    };
    m.utama.LinkClick(MenuLink::LPenyekoran);
    EXPECT_TRUE(m.ui.Errors.empty());
    EXPECT_EQ(m.Enabled(), Union({FileLinks, ScoringLinks, AnalysisLinks}));
}

TEST(UtamaTest, AnalysisLinksOpenTheirWindowsWithoutUpdatingTheMenu) {
    Menu m;
    m.utama.OpenDocument(m.Copy("ujian.tav"));
    m.ui.WindowsShown.clear();
    // Only UpdateMenu would notice this.
    m.session.DataMentah().IsNeedRecalc = true;
    const std::vector<std::pair<MenuLink, Window>> links = {
        {MenuLink::LReliabilitas, Window::ReliabilitasTes},
        {MenuLink::LUnggulAsor, Window::UnggulAsor},
        {MenuLink::LDayaPembeda, Window::DayaPembeda},
        {MenuLink::LTkKesukaran, Window::TingkatKesukaran},
        {MenuLink::LKorelasiButir, Window::KorelasiButir},
        {MenuLink::LKualitasPengecoh, Window::Pengecoh},
        {MenuLink::LRekapButir, Window::RekapButir},
        {MenuLink::LAnalisisLanjut, Window::AnalisisLanjut},
        {MenuLink::LGrafik, Window::Grafik},
    };
    std::vector<Window> expected;
    for (const auto& [link, window] : links) {
        m.utama.LinkClick(link);
        expected.push_back(window);
    }
    EXPECT_EQ(m.ui.WindowsShown, expected);
    EXPECT_EQ(m.Enabled(), Union({FileLinks, ScoringLinks, AnalysisLinks}));
}

// The three actions that must ask the save-first question when there are unsaved changes.
enum class Command { New, Open, Close };

// Saved means "Zed" reached the original file; GoesOn means the action was carried out after the
// question.
struct SaveFirstCase {
    Command Run;
    SaveAnswer Answer;
    bool Saved;
    bool GoesOn;
};

TEST(UtamaTest, SaveFirstQuestionBeforeNewOpenAndClose) {
    // Three actions times three answers gives 9 cases. Yes saves and continues, No continues
    // without saving, and Cancel stops without saving.
    const std::vector<SaveFirstCase> cases = {
        {Command::New, SaveAnswer::Yes, true, true},
        {Command::New, SaveAnswer::No, false, true},
        {Command::New, SaveAnswer::Cancel, false, false},
        {Command::Open, SaveAnswer::Yes, true, true},
        {Command::Open, SaveAnswer::No, false, true},
        {Command::Open, SaveAnswer::Cancel, false, false},
        {Command::Close, SaveAnswer::Yes, true, true},
        {Command::Close, SaveAnswer::No, false, true},
        {Command::Close, SaveAnswer::Cancel, false, false},
    };
    for (const SaveFirstCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "command " << static_cast<int>(c.Run) << " answer "
                                          << static_cast<int>(c.Answer));
        Menu m;
        const std::string path = m.Copy("ujian.tav");
        // The document the Open case switches to.
        const std::string other = m.Copy("lain.tav");
        m.utama.OpenDocument(path);
        m.ChangeFirstName();
        // One answer, used up by the single save-first question.
        m.ui.SaveAnswers = {c.Answer};
        m.ui.FilesToOpen = {other};

        bool goesOn = false;
        switch (c.Run) {
        case Command::New:
            m.utama.LinkClick(MenuLink::LBuatFile);
            // New counts as carried on only if its dialog appeared once and the placeholder name
            // took over.
            goesOn = m.ui.NewFileDialogsShown == 1 &&
                     m.session.Global().FileName == "Belum_ada_nama.tav";
            break;
        case Command::Open:
            m.utama.LinkClick(MenuLink::LBacaFile);
            // Open counts as carried on only if the queued path was consumed and is now the
            // current file.
            goesOn = m.ui.FilesToOpen.empty() && m.session.Global().FileName == other;
            break;
        case Command::Close:
            goesOn = m.utama.FormCloseQuery();
            break;
        }

        // "save-first" is the key the fake records for this question. Each action asks it exactly
        // once.
        EXPECT_EQ(m.ui.Questions, std::vector<std::string>{"save-first"});
        EXPECT_TRUE(m.ui.Errors.empty());
        EXPECT_EQ(goesOn, c.GoesOn);
        EXPECT_EQ(test::ReadFile(path).find("Zed") != std::string::npos, c.Saved);
        // On Cancel, nothing queued was consumed and the edited document stays open with its
        // change and its flag.
        if (!c.GoesOn) {
            EXPECT_EQ(m.ui.NewFileDialogsShown, 0);
            EXPECT_EQ(m.ui.FilesToOpen.size(), 1u);
            EXPECT_EQ(m.session.Global().FileName, path);
            EXPECT_EQ(m.session.DataMentah().GetJawaban(0).Nama, "Zed");
            EXPECT_TRUE(m.session.DataMentah().IsChanged);
        }
    }
}

TEST(UtamaTest, NoQuestionWithoutUnsavedChanges) {
    Menu m;
    // A freshly opened document is unchanged, so New asks nothing. The new document is not marked
    // changed either, so closing asks nothing.
    m.utama.OpenDocument(m.Copy("ujian.tav"));
    m.utama.LinkClick(MenuLink::LBuatFile);
    EXPECT_TRUE(m.utama.FormCloseQuery());
    EXPECT_TRUE(m.ui.Questions.empty());
    EXPECT_EQ(m.ui.NewFileDialogsShown, 1);
}

TEST(UtamaTest, SimpanAsksForANameOfAnUnnamedDocument) {
    for (AnalyzerKind kind : BothKinds()) {
        Menu m(kind);
        m.utama.LinkClick(MenuLink::LBuatFile);
        m.session.DataMentah().IsChanged = true;

        // Cancelled: nothing is saved.
        m.utama.LinkClick(MenuLink::LSimpan);
        EXPECT_EQ(m.ui.ProposedNames, std::vector<std::string>{m.Unnamed()});
        EXPECT_TRUE(fs::is_empty(m.folder.Path()));
        EXPECT_EQ(m.session.Global().FileName, m.Unnamed());
        EXPECT_TRUE(m.session.DataMentah().IsChanged);

        const std::string path = m.folder.File("baru" + std::string(DocumentExtension(kind)));
        m.ui.FilesToSave = {path};
        m.utama.LinkClick(MenuLink::LSimpan);
        EXPECT_TRUE(m.ui.Errors.empty());
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(m.session.Global().FileName, path);
        EXPECT_EQ(m.utama.LNamaFile, path);
        EXPECT_FALSE(m.session.DataMentah().IsChanged);

        // Named now: saved in place without a question.
        m.session.DataMentah().AddJawaban({"Zed", "-1", ""});
        m.utama.LinkClick(MenuLink::LSimpan);
        EXPECT_EQ(m.ui.ProposedNames.size(), 2u);
        EXPECT_NE(test::ReadFile(path).find("Zed"), std::string::npos);
    }
}

TEST(UtamaTest, SimpanTestsTheFileNameWithCase) {
    struct Case {
        std::string Name;
        bool Asks;
    };
    // Only the file-name part is compared with the placeholder, and case matters.
    // "Belum_ada_nama.tav" and "x/Belum_ada_nama.tav" ask; the lower-case name and the doubled
    // extension save in place.
    for (const Case& c :
         {Case{"Belum_ada_nama.tav", true}, Case{"belum_ada_nama.tav", false},
          Case{"x/Belum_ada_nama.tav", true}, Case{"Belum_ada_nama.tav.tav", false}}) {
        SCOPED_TRACE(c.Name);
        Menu m;
        const std::string path = m.Copy(c.Name);
        m.utama.OpenDocument(path);
        m.ChangeFirstName();
        m.utama.LinkClick(MenuLink::LSimpan);
        // The fake cancels when asked, so a case that asks leaves the file without "Zed". The
        // proposed name is the full path.
        EXPECT_EQ(m.ui.ProposedNames.size(), c.Asks ? 1u : 0u);
        if (c.Asks) {
            EXPECT_EQ(m.ui.ProposedNames[0], path);
        }
        EXPECT_EQ(test::ReadFile(path).find("Zed") != std::string::npos, !c.Asks);
    }
}

TEST(UtamaTest, SimpanDgNamaLainSavesUnderTheChosenName) {
    Menu m;
    const std::string path = m.Copy("ujian.tav");
    m.utama.OpenDocument(path);
    m.ChangeFirstName();

    m.utama.LinkClick(MenuLink::LSaveAs);
    // SaveAs proposes an empty name even for a named document. Cancelling keeps the old name and
    // the unsaved flag.
    EXPECT_EQ(m.ui.ProposedNames, std::vector<std::string>{""});
    EXPECT_EQ(m.session.Global().FileName, path);
    EXPECT_TRUE(m.session.DataMentah().IsChanged);

    const std::string copy = m.folder.File("salinan.tav");
    m.ui.FilesToSave = {copy};
    m.utama.LinkClick(MenuLink::LSaveAs);
    // Only the copy gets the change; the original file is left as it was and becomes neither
    // current nor displayed.
    EXPECT_NE(test::ReadFile(copy).find("Zed"), std::string::npos);
    EXPECT_EQ(test::ReadFile(path).find("Zed"), std::string::npos);
    EXPECT_EQ(m.utama.LNamaFile, copy);
    EXPECT_FALSE(m.session.DataMentah().IsChanged);
}

// "Yes" to the save-first question of an unnamed document, then Cancel in the file dialog: nothing
// was saved, so the command stops instead of throwing the changes away.
TEST(UtamaTest, CancellingTheNameOfAnUnnamedDocumentStopsTheCommand) {
    for (const Command command : {Command::New, Command::Open, Command::Close}) {
        SCOPED_TRACE(static_cast<int>(command));
        // Each case starts from a new unnamed document marked changed. Yes then leads to the save
        // dialog, which the fake cancels because FilesToSave is empty.
        Menu m;
        m.utama.LinkClick(MenuLink::LBuatFile);
        m.session.DataMentah().IsChanged = true;
        const std::string other = m.Copy("lain.tav");
        m.ui.SaveAnswers = {SaveAnswer::Yes};
        m.ui.FilesToOpen = {other};
        // Reset after the setup's own LBuatFile, so the check below counts only the tested action.
        m.ui.NewFileDialogsShown = 0;
        // Stays false in the New and Open cases, where nothing assigns it.
        bool closes = false;
        switch (command) {
        case Command::New:
            m.utama.LinkClick(MenuLink::LBuatFile);
            break;
        case Command::Open:
            m.utama.LinkClick(MenuLink::LBacaFile);
            break;
        case Command::Close:
            closes = m.utama.FormCloseQuery();
            break;
        }
        EXPECT_EQ(m.ui.ProposedNames.size(), 1u);
        EXPECT_FALSE(closes);
        EXPECT_EQ(m.ui.NewFileDialogsShown, 0);
        EXPECT_EQ(m.ui.FilesToOpen.size(), 1u);
        EXPECT_EQ(m.session.Global().FileName, "Belum_ada_nama.tav");
        EXPECT_TRUE(m.session.DataMentah().IsChanged);
        EXPECT_TRUE(m.ui.Errors.empty());
        // The only entry is the copy of lain.tav, so neither a save nor anything else wrote a
        // file.
        EXPECT_EQ(std::distance(fs::directory_iterator(m.folder.Path()), fs::directory_iterator()),
                  1);
    }
}

TEST(UtamaTest, FailedSaveKeepsTheWindowOpen) {
    Menu m;
    const std::string path = m.Copy("hilang/ujian.tav");
    m.utama.OpenDocument(path);
    m.ChangeFirstName();
    // Removing the folder makes the save on close fail. The error must keep the window open with
    // its changes and name.
    fs::remove_all(m.folder.Path() / "hilang");
    m.ui.SaveAnswers = {SaveAnswer::Yes};

    EXPECT_FALSE(m.utama.FormCloseQuery());
    EXPECT_EQ(m.ui.Errors.size(), 1u);
    EXPECT_TRUE(m.session.DataMentah().IsChanged);
    EXPECT_EQ(m.session.Global().FileName, path);
}

TEST(UtamaTest, KeluarClosesTheWindowThroughTheCloseQuestion) {
    Menu m;
    int closes = 0;
    // The hook stands in for the window's close handling. LKeluar must raise OnClose once, and the
    // close question returns true here because nothing is changed.
    const Connection hook =
        m.utama.OnClose.Connect([&] { closes += m.utama.FormCloseQuery() ? 1 : 0; });
    m.utama.LinkClick(MenuLink::LKeluar);
    EXPECT_EQ(closes, 1);
}

TEST(UtamaTest, CommandLineDocumentWithASpaceOpensOnceAtTheFirstShow) {
    Menu m;
    const std::string path = m.Copy("My Data/ujian.tav");
    // The path is split at its space, as a shell would pass it. The test expects FormShow to
    // rebuild the path from the two pieces.
    const std::vector<std::string> arguments = {m.folder.File("My"), "Data/ujian.tav"};

    m.utama.FormShow(arguments);
    EXPECT_TRUE(m.ui.Errors.empty());
    EXPECT_EQ(m.session.Global().FileName, path);
    EXPECT_FALSE(m.utama.IsFirstShow);

    // A second show opens nothing more, so one editor window and one LoadGridFromData remain.
    m.utama.FormShow(arguments);
    EXPECT_EQ(m.ui.WindowsShown, std::vector<Window>{Window::EditDataMentah});
    EXPECT_EQ(m.Log, std::vector<std::string>{"LoadGridFromData"});
}

TEST(UtamaTest, NoArgumentsOpenNothing) {
    Menu m;
    // No arguments means nothing is opened.
    m.utama.FormShow({});
    EXPECT_TRUE(m.ui.WindowsShown.empty());
    EXPECT_TRUE(m.ui.Errors.empty());
    EXPECT_EQ(m.Enabled(), StartLinks);
}

TEST(UtamaTest, ScoringWithAnEmptyKeyShowsItsMessageAndOpensNothing) {
    struct Case {
        AnalyzerKind Kind;
        MenuLink Link;
        std::string Message;
    };
    const std::string key = "Ada sedikit masalah, kunci belum diisi. Mohon isi kunci terlebih "
                            "dahulu. Untuk mengisinya, pilih \"Edit Data Mentah\" selanjutnya isi "
                            "baris pertama";
    const std::string ideal =
        "Ada sedikit masalah, skor ideal belum diisi. Mohon isi skor ideal terlebih dahulu. Untuk "
        "mengisinya, pilih \"Edit Data Mentah\" selanjutnya isi baris pertama";
    // New documents have no key. Both multiple-choice scoring links report the key message, while
    // the essay kind reports the ideal-score message.
    for (const Case& c : {Case{AnalyzerKind::PilihanGanda, MenuLink::LPenyekoran, key},
                          Case{AnalyzerKind::PilihanGanda, MenuLink::LSkorDibobot, key},
                          Case{AnalyzerKind::Uraian, MenuLink::LPenyekoran, ideal}}) {
        SCOPED_TRACE(c.Message);
        Menu m(c.Kind);
        m.utama.LinkClick(MenuLink::LBuatFile);
        const LinkSet before = m.Enabled();
        m.ui.WindowsShown.clear();

        m.utama.LinkClick(c.Link);
        EXPECT_EQ(m.ui.Errors, std::vector<std::string>{c.Message});
        EXPECT_TRUE(m.ui.WindowsShown.empty());
        // The message must leave the link set as it was before the click.
        EXPECT_EQ(m.Enabled(), before);
    }
}

TEST(UtamaTest, FailedOpenLeavesThePreviousDocumentOpen) {
    Menu m;
    const std::string path = m.Copy("ujian.tav");
    m.utama.OpenDocument(path);
    const LinkSet before = m.Enabled();
    const std::string broken = m.folder.File("rusak.tav");
    // A truncated document, paired below with a missing file, as the two kinds of failed open.
    test::WriteFile(broken, "<TAVIRO file_version=\"4.0.2\"><Data_Mentah>");

    for (const std::string& bad : {broken, m.folder.File("tidak_ada.tav")}) {
        SCOPED_TRACE(bad);
        m.ui.Errors.clear();
        m.utama.OpenDocument(bad);
        EXPECT_EQ(m.ui.Errors.size(), 1u);
        EXPECT_EQ(m.session.Global().FileName, path);
        EXPECT_EQ(m.utama.LNamaFile, path);
        // "abd" and three answers are the contents of the document that stayed open, showing the
        // failed open replaced no data.
        EXPECT_EQ(m.session.DataMentah().Kunci, "abd");
        EXPECT_EQ(m.session.DataMentah().JawabanCount(), 3);
        EXPECT_EQ(m.Enabled(), before);
    }
    // Only the first, successful open showed the editor and loaded the grid.
    EXPECT_EQ(m.ui.WindowsShown, std::vector<Window>{Window::EditDataMentah});
    EXPECT_EQ(m.Log, std::vector<std::string>{"LoadGridFromData"});

    // Saving still writes the document that stayed open, under its own name.
    m.ChangeFirstName();
    m.utama.LinkClick(MenuLink::LSimpan);
    EXPECT_NE(test::ReadFile(path).find("Zed"), std::string::npos);
}

TEST(UtamaTest, FailedOpenAtStartKeepsTheStartLinks) {
    Menu m;
    m.utama.OpenDocument(m.folder.File("tidak_ada.tav"));
    EXPECT_EQ(m.ui.Errors.size(), 1u);
    EXPECT_EQ(m.Enabled(), StartLinks);
    EXPECT_EQ(m.session.Global().FileName, "Belum_ada_nama.tav");
    EXPECT_TRUE(m.ui.WindowsShown.empty());
}

TEST(UtamaTest, OlahSemuaOtomatisShowsThePreviewOrTheError) {
    for (AnalyzerKind kind : BothKinds()) {
        Menu m(kind);
        // Opens the shipped example documents directly rather than a copy. Nothing is written to
        // them in this test.
        m.utama.OpenDocument(
            (fs::path(TAVIRO_EXAMPLES_DIR) / ("contoh" + std::string(DocumentExtension(kind))))
                .string());
        m.utama.LinkClick(MenuLink::LOlahSemua);
        EXPECT_EQ(m.ui.Errors, std::vector<std::string>{});
        EXPECT_EQ(m.ui.PreviewsShown, 1);
        // A non-empty MCetak shows the preview was given content and was not merely opened.
        EXPECT_FALSE(m.windows.Preview.MCetak.empty());
    }

    // A new document without a key cannot be scored: the error, and no preview.
    Menu m;
    m.utama.LinkClick(MenuLink::LBuatFile);
    m.utama.LinkClick(MenuLink::LOlahSemua);
    EXPECT_EQ(m.ui.Errors.size(), 1u);
    EXPECT_EQ(m.ui.PreviewsShown, 0);
}

TEST(UtamaTest, OlahSemuaOtomatisEnablesTheAnalysesOfNewScores) {
    Menu m;
    m.utama.OpenDocument(m.Copy("ujian.tav"));
    // Forcing a recalc and calling UpdateMenu removes the analysis links. OlahSemua must rescore
    // and then restore them.
    m.session.DataMentah().IsNeedRecalc = true;
    m.utama.UpdateMenu();
    EXPECT_EQ(m.Enabled(), Union({FileLinks, ScoringLinks}));
    m.utama.LinkClick(MenuLink::LOlahSemua);
    EXPECT_TRUE(m.ui.Errors.empty());
    EXPECT_EQ(m.Enabled(), Union({FileLinks, ScoringLinks, AnalysisLinks}));
}

TEST(UtamaTest, BottomBandOpensTheAboutBoxAndTheWebSite) {
    Menu m;
    m.utama.SBAboutClick();
    // Each click goes through the fake: the about box as a shown window and the web site as an
    // opened URL. The caption carries the same address as the URL.
    m.utama.SBWebClick();
    EXPECT_EQ(m.ui.WindowsShown, std::vector<Window>{Window::About});
    EXPECT_EQ(m.ui.UrlsOpened, std::vector<std::string>{"https://taviro.example"});
    EXPECT_EQ(TFUtama::SBWebCaption(), "Lihat informasi seputar Taviro di https://taviro.example");
}

TEST(UtamaTest, TitlesOfEachKind) {
    Menu pg;
    Menu uraian(AnalyzerKind::Uraian);
    EXPECT_EQ(pg.utama.Caption(), "TAVIRO Pilihan Ganda");
    EXPECT_EQ(uraian.utama.Caption(), "TAVIRO Uraian");
    EXPECT_EQ(pg.utama.VersionText(), "Ver 4.0.9  (13 Feb 04)");
    EXPECT_EQ(uraian.utama.VersionText(), "Ver 4.0.5  (22 Feb 04)");
    // The two title parts joined by one space make the essay heading.
    EXPECT_EQ(std::string(uraian.utama.Title()) + " " + std::string(uraian.utama.TitleUraian()),
              "T A V I R O Uraian");
}

// The scores, not only the raw data, belong to the document: a new document must carry none of
// the previous class's pupils into the file a teacher shares.
TEST(UtamaTest, NewDocumentAfterAnOpenOneSavesEmptyScoresAndEveryAnalysisIsStale) {
    for (AnalyzerKind kind : BothKinds()) {
        SCOPED_TRACE(static_cast<int>(kind));
        Menu m(kind);
        m.utama.OpenDocument(m.Copy("kelas_a" + std::string(DocumentExtension(kind))));
        // Scoring and one analysis give the first document computed results, so the test can check
        // that New discards them. ASSERT_GT returns from the whole test, skipping any remaining
        // kind.
        m.utama.LinkClick(MenuLink::LPenyekoran);
        m.utama.ShowAnalysis(MenuLink::LReliabilitas);
        ASSERT_GT(m.session.DataSkor().Count(), 0);

        m.utama.LinkClick(MenuLink::LBuatFile);
        const TDataSkor& skor = m.session.DataSkor();
        EXPECT_EQ(skor.Count(), 0);
        EXPECT_TRUE(skor.Kunci.empty());
        EXPECT_TRUE(skor.MaxSkor.empty());
        EXPECT_TRUE(m.session.DataMentah().IsNeedRecalc);
        // Every analysis the session lists must be stale after New, not only the raw data.
        for (const TDataHitung* analysis : m.session.Analyses()) {
            EXPECT_TRUE(analysis->NeedRecalc) << analysis->Name();
        }

        const std::string saved = m.folder.File("kelas_b" + std::string(DocumentExtension(kind)));
        m.ui.FilesToSave = {saved};
        m.utama.LinkClick(MenuLink::LSimpan);
        // A separate Session reads the saved file, so the check is on what was written, not on
        // memory.
        Session reread(kind);
        reread.OpenDocument(saved);
        EXPECT_EQ(reread.DataSkor().Count(), 0);
        EXPECT_TRUE(reread.DataSkor().Kunci.empty());
    }
}

// A score above the ideal score opens no empty window and no preview, whether a score window or
// "Olah Semua Otomatis" meets it: the message offers the editor at the cell.
TEST(UtamaTest, ScoreAboveTheIdealOpensNoWindowAndOffersTheCell) {
    struct Case {
        std::string Name;
        MenuLink Link;
        bool GoThere;
        std::vector<Window> Shown;
    };
    for (const Case& c :
         {Case{"PenyekoranYa", MenuLink::LPenyekoran, true, {Window::EditDataMentah}},
          Case{"PenyekoranTidak", MenuLink::LPenyekoran, false, {}},
          Case{"OlahSemuaYa", MenuLink::LOlahSemua, true, {Window::EditDataMentah}},
          Case{"OlahSemuaTidak", MenuLink::LOlahSemua, false, {}}}) {
        SCOPED_TRACE(c.Name);
        Menu m(AnalyzerKind::Uraian);
        m.utama.OpenDocument(m.Copy("ujian.tur"));
        std::vector<std::pair<int, int>> cells;
        m.hooks.push_back(m.utama.OnGoToAnswer.Connect(
            [&](int subject, int item) { cells.emplace_back(subject, item); }));
        TDataMentah& data = m.session.DataMentah();
        // Three ideal scores of 50. Subject index 1 gets 90 on item index 1, the one score above
        // its ideal.
        data.Kunci = "50,50,50";
        data.GetJawaban(1).Jwb = "1,90,2";
        data.IsNeedRecalc = true;
        m.ui.WindowsShown.clear();
        m.ui.YesNoAnswers = {c.GoThere};

        m.utama.LinkClick(c.Link);

        ASSERT_EQ(m.ui.Questions.size(), 1u);
        // The message counts from one (subject 2, item 2), while OnGoToAnswer below receives
        // zero-based indices (1, 1).
        EXPECT_EQ(m.ui.Questions[0],
                  "Skor lebih besar daripada skor ideal pada subyek dg nomor urut 2, butir ke-2"
                  "\n\nPindah ke sel itu di \"Edit Data Mentah\" untuk memperbaikinya?");
        EXPECT_EQ(m.ui.Beeps, 1);
        EXPECT_EQ(m.ui.Errors, std::vector<std::string>{});
        // Yes opens the editor and raises OnGoToAnswer once; No shows no window and moves to no
        // cell. No case errors or previews.
        EXPECT_EQ(m.ui.WindowsShown, c.Shown);
        EXPECT_EQ(m.ui.PreviewsShown, 0);
        const std::vector<std::pair<int, int>> expected =
            c.GoThere ? std::vector<std::pair<int, int>>{{1, 1}}
                      : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(cells, expected);
    }
}

TEST(UtamaTest, RecentListFollowsOpeningAndSaving) {
    Menu m;
    int told = 0;
    m.hooks.push_back(m.utama.OnRecentChanged.Connect([&] { ++told; }));
    const std::string a = m.Copy("a.tav");
    const std::string b = m.Copy("b.tav");
    m.utama.OpenDocument(a);
    m.utama.OpenDocument(b);
    // Newest first: opening a and then b gives {b, a}.
    EXPECT_EQ(m.utama.Recent.Paths(), (std::vector<std::string>{b, a}));
    const std::string c = m.folder.File("c.tav");
    m.ui.FilesToSave = {c};
    // SaveAs under a new name puts c in front, giving {c, b, a}.
    m.utama.LinkClick(MenuLink::LSaveAs);
    EXPECT_EQ(m.utama.Recent.Paths(), (std::vector<std::string>{c, b, a}));
    // Saving under the same name again changes nothing.
    m.utama.LinkClick(MenuLink::LSimpan);
    // Three notices came from two opens and one SaveAs. The Simpan under the same name sent none.
    EXPECT_EQ(told, 3);
    // A failed opening is not remembered; a new document has no name to remember.
    m.utama.OpenDocument(m.folder.File("tidak_ada.tav"));
    m.utama.LinkClick(MenuLink::LBuatFile);
    EXPECT_EQ(m.utama.Recent.Paths(), (std::vector<std::string>{c, b, a}));
}

TEST(UtamaTest, DocumentChosenOutsideTheFileDialogAsksToSaveFirst) {
    struct Case {
        std::string Name;
        SaveAnswer Answer;
        bool Opens;
    };
    for (const Case& c : {Case{"Ya", SaveAnswer::Yes, true}, Case{"Tidak", SaveAnswer::No, true},
                          Case{"Batal", SaveAnswer::Cancel, false}}) {
        SCOPED_TRACE(c.Name);
        Menu m;
        const std::string first = m.Copy("pertama.tav");
        const std::string second = m.Copy("kedua.tav");
        m.utama.OpenDocument(first);
        m.ChangeFirstName();
        m.ui.SaveAnswers = {c.Answer};
        // A path chosen outside the file dialog, as from the recent list, gets the same save-first
        // question. Cancel keeps the first document open.
        m.utama.OpenAfterAsking(second);
        EXPECT_EQ(m.ui.Questions, std::vector<std::string>{"save-first"});
        EXPECT_EQ(m.session.Global().FileName, c.Opens ? second : first);
        EXPECT_EQ(test::ReadFile(first).find("Zed") != std::string::npos,
                  c.Answer == SaveAnswer::Yes);
    }
}

TEST(UtamaTest, MissingRecentDocumentLeavesTheListWithItsMessage) {
    Menu m;
    const std::string kept = m.Copy("ada.tav");
    const std::string gone = m.folder.File("hilang.tav");
    // Assign sets the list directly without opening anything.
    m.utama.Recent.Assign({gone, kept});
    m.utama.OpenAfterAsking(gone);
    EXPECT_EQ(m.ui.Errors, std::vector<std::string>{"File \"" + gone + "\" tidak ditemukan."});
    // The missing path is removed from the recent list, the found one stays, and the placeholder
    // document remains open.
    EXPECT_EQ(m.utama.Recent.Paths(), std::vector<std::string>{kept});
    EXPECT_EQ(m.session.Global().FileName, "Belum_ada_nama.tav");
}

TEST(UtamaTest, FileLinksHaveTheirShortcuts) {
    const std::vector<std::pair<MenuLink, std::string>> expected = {
        {MenuLink::LBuatFile, "Ctrl+N"}, {MenuLink::LBacaFile, "Ctrl+O"},
        {MenuLink::LSimpan, "Ctrl+S"},   {MenuLink::LSaveAs, "Ctrl+Shift+S"},
        {MenuLink::LKeluar, "Ctrl+Q"},   {MenuLink::LEditDataMentah, ""},
        {MenuLink::LPenyekoran, ""}};
    // Shortcut is static. Links without a shortcut, like the editor and scoring links here, return
    // an empty string.
    for (const auto& [link, keys] : expected) {
        EXPECT_EQ(TFUtama::Shortcut(link), keys);
    }
}

} // namespace
} // namespace taviro
