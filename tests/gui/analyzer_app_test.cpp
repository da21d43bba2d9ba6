#include "gui/analyzer_app.h"

#include "core/session.h"
#include "gui/about_dialog.h"
#include "gui/confirm_dialogs.h"
#include "gui/main_window.h"
#include "gui/new_file_dialog.h"
#include "gui/preview_dialog.h"
#include "support/analyzer_kinds.h"
#include "support/fake_user_interface.h"
#include "support/grid_cells.h"
#include "support/test_files.h"
#include "user_actions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace taviro::gui {
namespace {

namespace fs = std::filesystem;
using SaveAnswer = UserInterface::SaveAnswer;
using test::BothKinds;
using test::ExampleDocument;
using test::KindName;
using test::PlayModal;

// The modal window as the type expected, or a failure and the window closed.
template <typename Dialog> Dialog* Expect(QWidget* modal) {
    auto* dialog = qobject_cast<Dialog*>(modal);
    if (dialog == nullptr) {
        ADD_FAILURE() << "expected " << Dialog::staticMetaObject.className() << ", got "
                      << modal->metaObject()->className();
        modal->close();
    }
    return dialog;
}

// Answers the next file dialog with the path, or cancels it; records the name it proposed. Then
// runs what follows, to meet the window that the answer leads to.
void AnswerFileDialog(std::optional<std::string> path, QString* proposed = nullptr,
                      std::function<void()> then = nullptr) {
    PlayModal([path, proposed, then](QWidget* modal) {
        auto* dialog = Expect<QFileDialog>(modal);
        if (dialog == nullptr) {
            return;
        }
        if (proposed != nullptr) {
            *proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        }
        if (path) {
            dialog->selectFile(QString::fromStdString(*path));
            static_cast<QDialog*>(dialog)->accept();
        } else {
            dialog->reject();
        }
        if (then) {
            then();
        }
    });
}

// Closes the next message box and records its text.
void AnswerMessageBox(std::vector<std::string>& texts) {
    PlayModal([&texts](QWidget* modal) {
        if (auto* box = Expect<QMessageBox>(modal)) {
            texts.push_back(box->text().toStdString());
            box->accept();
        }
    });
}

// One analyzer whose editor and score windows are played by the test and whose save question
// is answered from a script.
class Analyzer {
public:
    explicit Analyzer(AnalyzerKind kind) : app(kind) {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QApplication::setQuitOnLastWindowClosed(false);
        app.Session().Global().DocumentsFolder = folder.Path().string() + "/";
        QtUserInterface& ui = app.Ui();
        Hooks.push_back(ui.Windows[Window::EditDataMentah].Connect([this] { ++EditorShown; }));
        Hooks.push_back(ui.Windows[Window::Skor].Connect([this] { ++ScoresShown; }));
        Hooks.push_back(ui.SaveFirstDialog.Connect([this] {
            ++SaveQuestions;
            return Answer;
        }));
        Hooks.push_back(ui.NewFileDialog.Connect([this](TFInfoJawaban& dialog) {
            ++NewFileDialogs;
            dialog.EJumSubyek = "4";
            dialog.EJumButir = "3";
            dialog.EJumPilihan = "4";
            return dialog.FormCloseQuery(app.Ui());
        }));
    }

    test::TempFolder folder;
    AnalyzerApp app;
    int EditorShown = 0;
    int ScoresShown = 0;
    int SaveQuestions = 0;
    std::vector<Connection> Hooks;
    int NewFileDialogs = 0;
    SaveAnswer Answer = SaveAnswer::Cancel;

    MainWindow& Main() { return app.Main(); }
    TGlobal& Global() { return app.Session().Global(); }
    std::string Extension() const { return std::string(DocumentExtension(app.Kind())); }

    std::string Copy(const std::string& stem) {
        const fs::path target = folder.Path() / (stem + Extension());
        fs::copy_file(ExampleDocument(app.Kind()), target);
        return target.string();
    }

    void Click(MenuLink link) {
        MenuLinkLabel* label = Main().Link(link);
        ASSERT_NE(label, nullptr);
        QTest::mouseClick(label, Qt::LeftButton);
    }

    // Opens the document through "Baca File yg Ada" and gives it a change not saved yet.
    void OpenChanged(const std::string& path) {
        AnswerFileDialog(path);
        Click(MenuLink::LBacaFile);
        ASSERT_EQ(Global().FileName, path);
        app.Session().DataMentah().GetJawaban(0).Nama = "Zed";
        app.Session().DataMentah().IsChanged = true;
    }
};

bool Saved(const std::string& path) {
    return test::ReadFile(path).find("Zed") != std::string::npos;
}

TEST(AnalyzerApp, RegistersTheRealDialogs) {
    for (const AnalyzerKind kind : BothKinds()) {
        SCOPED_TRACE(KindName(kind));
        AnalyzerApp app(kind);
        QtUserInterface& ui = app.Ui();
        EXPECT_EQ(ui.Parent, &app.Main());
        EXPECT_EQ(app.Session().Global().DecimalSeparator, AnalyzerApp::SystemDecimalSeparator());
        EXPECT_EQ(QString(QChar(AnalyzerApp::SystemDecimalSeparator())),
                  QLocale::system().decimalPoint());

        // The new-file dialog is the one kept dialog over the menu's logic.
        PlayModal([&app](QWidget* modal) {
            auto* dialog = Expect<NewFileDialog>(modal);
            if (dialog == nullptr) {
                return;
            }
            EXPECT_EQ(dialog, &app.InfoJawabanDialog());
            dialog->EJumSubyek->setText("6");
            dialog->EJumButir->setText("2");
            QTest::mouseClick(dialog->OK, Qt::LeftButton);
        });
        EXPECT_TRUE(app.Utama().FInfoJawaban.Execute(ui));
        EXPECT_EQ(app.Utama().FInfoJawaban.JumSubyek, 6);

        PlayModal([](QWidget* modal) {
            if (auto* dialog = Expect<ConfirmSaveDialog>(modal)) {
                QTest::mouseClick(dialog->Button("TIDAK"), Qt::LeftButton);
            }
        });
        EXPECT_EQ(ui.AskSaveFirst(), SaveAnswer::No);

        QString question;
        PlayModal([&question](QWidget* modal) {
            if (auto* dialog = Expect<ConfirmDialog>(modal)) {
                question = dialog->findChild<QLabel*>("LPesan")->text();
                QTest::mouseClick(dialog->Button("YA"), Qt::LeftButton);
            }
        });
        EXPECT_TRUE(ui.AskYesNo("Hapus?"));
        EXPECT_EQ(question, "Hapus?");

        // "SBAbout" opens the about box over the main window.
        PlayModal([](QWidget* modal) {
            if (auto* dialog = Expect<AboutDialog>(modal)) {
                EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
                QTest::mouseClick(dialog->Tutup, Qt::LeftButton);
            }
        });
        app.Main().show();
        QTest::mouseClick(app.Main().SBAbout, Qt::LeftButton);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        app.Main().hide();
    }
}

TEST(AboutDialog, ShowsTheDevelopersAndWritesToThem) {
    for (const AnalyzerKind kind : BothKinds()) {
        SCOPED_TRACE(KindName(kind));
        const TFAbout logic(kind);
        test::FakeUserInterface ui;
        AboutDialog dialog(logic, ui);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Tentang Pengembang");
        EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_NEAR(dialog.windowOpacity(), 230.0 / 255.0, 0.01);
        EXPECT_EQ(dialog.size(), QSize(598, 433));
        EXPECT_EQ(dialog.Mail->text().toStdString(), TFAbout::MailButtonCaption());
        EXPECT_EQ(dialog.Tutup->text(), "Tutup");
        EXPECT_EQ(dialog.focusWidget(), dialog.Tutup);
        QTest::mouseClick(dialog.Mail, Qt::LeftButton);
        EXPECT_EQ(ui.UrlsOpened, std::vector<std::string>{logic.MailLink()});
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.Tutup, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    }
}

enum class Command { New, Open, Close };

struct SaveQuestionCase {
    Command Which;
    SaveAnswer Answer;
    bool Saves;
    bool GoesOn;
};

std::string CaseName(const SaveQuestionCase& c) {
    const char* commands[] = {"new", "open", "close"};
    const char* answers[] = {"Yes", "No", "Cancel"};
    return std::string(commands[static_cast<int>(c.Which)]) + " answered " +
           answers[static_cast<int>(c.Answer)];
}

TEST(AnalyzerApp, TheSaveQuestionGuardsNewOpenAndClose) {
    std::vector<SaveQuestionCase> cases;
    for (const Command command : {Command::New, Command::Open, Command::Close}) {
        cases.push_back({command, SaveAnswer::Yes, true, true});
        cases.push_back({command, SaveAnswer::No, false, true});
        cases.push_back({command, SaveAnswer::Cancel, false, false});
    }
    for (const AnalyzerKind kind : BothKinds()) {
        for (const SaveQuestionCase& c : cases) {
            SCOPED_TRACE(std::string(KindName(kind)) + ": " + CaseName(c));
            Analyzer analyzer(kind);
            analyzer.app.Show();
            const std::string path = analyzer.Copy("ujian");
            const std::string other = analyzer.Copy("lain");
            analyzer.OpenChanged(path);
            analyzer.Answer = c.Answer;
            const int editorBefore = analyzer.EditorShown;
            switch (c.Which) {
            case Command::New:
                analyzer.Click(MenuLink::LBuatFile);
                EXPECT_EQ(analyzer.NewFileDialogs, c.GoesOn ? 1 : 0);
                EXPECT_EQ(analyzer.Global().FileName,
                          c.GoesOn ? std::string(UnnamedDocument(kind)) : path);
                break;
            case Command::Open:
                if (c.GoesOn) {
                    AnswerFileDialog(other);
                }
                analyzer.Click(MenuLink::LBacaFile);
                EXPECT_EQ(analyzer.Global().FileName, c.GoesOn ? other : path);
                break;
            case Command::Close:
                EXPECT_EQ(analyzer.Main().close(), c.GoesOn);
                EXPECT_EQ(analyzer.Main().isVisible(), !c.GoesOn);
                break;
            }
            EXPECT_EQ(analyzer.SaveQuestions, 1);
            EXPECT_EQ(Saved(path), c.Saves);
            EXPECT_FALSE(Saved(other));
            EXPECT_EQ(analyzer.Main().FileName()->text().toStdString(), analyzer.Global().FileName);
            if (c.Which != Command::Close) {
                EXPECT_EQ(analyzer.EditorShown, editorBefore + (c.GoesOn ? 1 : 0));
            }
            // Only a save or a newly opened document settles the change; a new document keeps
            // the flag as it was.
            const bool stillChanged = c.Answer == SaveAnswer::Cancel ||
                                      (c.Answer == SaveAnswer::No && c.Which != Command::Open);
            EXPECT_EQ(analyzer.app.Session().DataMentah().IsChanged, stillChanged);
        }
    }
}

TEST(AnalyzerApp, SimpanOfAnUnnamedDocumentAsksForANameAndCancellingSavesNothing) {
    for (const AnalyzerKind kind : BothKinds()) {
        SCOPED_TRACE(KindName(kind));
        Analyzer analyzer(kind);
        analyzer.app.Show();
        analyzer.Click(MenuLink::LBuatFile);
        const std::string unnamed(UnnamedDocument(kind));
        ASSERT_EQ(analyzer.Global().FileName, unnamed);
        analyzer.app.Session().DataMentah().IsChanged = true;

        QString proposed;
        AnswerFileDialog(std::nullopt, &proposed);
        analyzer.Click(MenuLink::LSimpan);
        EXPECT_EQ(proposed.toStdString(), unnamed);
        EXPECT_TRUE(fs::is_empty(analyzer.folder.Path()));
        EXPECT_FALSE(fs::exists(unnamed));
        EXPECT_EQ(analyzer.Global().FileName, unnamed);
        EXPECT_TRUE(analyzer.app.Session().DataMentah().IsChanged);

        // A chosen name is saved and becomes the document's name.
        const std::string chosen = analyzer.folder.File("baru" + analyzer.Extension());
        AnswerFileDialog(chosen);
        analyzer.Click(MenuLink::LSimpan);
        EXPECT_TRUE(fs::exists(chosen));
        EXPECT_EQ(analyzer.Global().FileName, chosen);
        EXPECT_EQ(analyzer.Main().FileName()->text().toStdString(), chosen);
        EXPECT_FALSE(analyzer.app.Session().DataMentah().IsChanged);
    }
}

TEST(AnalyzerApp, PenyekoranWithAnEmptyKeyShowsItsMessageAndOpensNothing) {
    for (const AnalyzerKind kind : BothKinds()) {
        SCOPED_TRACE(KindName(kind));
        Analyzer analyzer(kind);
        analyzer.app.Show();
        analyzer.Click(MenuLink::LBuatFile);
        ASSERT_TRUE(analyzer.app.Session().DataMentah().Kunci.empty());
        std::vector<std::string> messages;
        AnswerMessageBox(messages);
        analyzer.Click(MenuLink::LPenyekoran);
        EXPECT_EQ(messages,
                  std::vector<std::string>{std::string(analyzer.app.Utama().MissingKeyMessage())});
        EXPECT_EQ(analyzer.ScoresShown, 0);
    }
}

TEST(AnalyzerApp, ADocumentThatFailsToLoadLeavesThePreviousOneOpen) {
    for (const AnalyzerKind kind : BothKinds()) {
        SCOPED_TRACE(KindName(kind));
        Analyzer analyzer(kind);
        analyzer.app.Show();
        const std::string path = analyzer.Copy("ujian");
        AnswerFileDialog(path);
        analyzer.Click(MenuLink::LBacaFile);
        ASSERT_EQ(analyzer.Global().FileName, path);
        const TDataMentah& data = analyzer.app.Session().DataMentah();
        const int subjects = data.JumSubyek;
        const std::string firstName = data.Jawaban.front().Nama;
        const auto states = analyzer.app.Utama().LinkStates();

        const std::string damaged = analyzer.folder.File("rusak" + analyzer.Extension());
        test::WriteFile(damaged, "<?xml version=\"1.0\"?><TAVIRO><Data_Mentah><Kunci>ab");
        std::vector<std::string> messages;
        // The error's message box follows the file dialog.
        AnswerFileDialog(damaged, nullptr, [&messages] { AnswerMessageBox(messages); });
        analyzer.Click(MenuLink::LBacaFile);
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(analyzer.EditorShown, 1);
        EXPECT_EQ(analyzer.Global().FileName, path);
        EXPECT_EQ(analyzer.Main().FileName()->text().toStdString(), path);
        EXPECT_EQ(data.JumSubyek, subjects);
        EXPECT_EQ(data.Jawaban.front().Nama, firstName);
        EXPECT_EQ(analyzer.app.Utama().LinkStates(), states);
    }
}

// "Olah Semua Otomatis" that stops at a score above the ideal score shows the real question
// dialog, opens no preview, and goes to the editor only when asked to.
TEST(AnalyzerApp, OlahSemuaStoppedByAScoreOffersTheCellAndOpensNoPreview) {
    for (const bool goThere : {true, false}) {
        SCOPED_TRACE(goThere ? "YA" : "TIDAK");
        Analyzer analyzer(AnalyzerKind::Uraian);
        analyzer.app.Show();
        AnswerFileDialog(analyzer.Copy("ujian"));
        analyzer.Click(MenuLink::LBacaFile);
        ASSERT_EQ(analyzer.EditorShown, 1);
        TDataMentah& data = analyzer.app.Session().DataMentah();
        data.Kunci = "50,50,50";
        data.GetJawaban(1).Jwb = "1,90,2";
        data.IsNeedRecalc = true;

        // A preview would wait for the user: it is closed and counted, never waited on.
        int previews = 0;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&previews] {
            if (auto* preview = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget())) {
                ++previews;
                preview->reject();
            }
        });
        closer.start();
        std::vector<QString> questions;
        PlayModal([&questions, goThere](QWidget* modal) {
            if (auto* dialog = Expect<ConfirmDialog>(modal)) {
                questions.push_back(dialog->findChild<QLabel*>("LPesan")->text());
                QTest::mouseClick(dialog->Button(goThere ? "YA" : "TIDAK"), Qt::LeftButton);
            }
        });
        analyzer.Click(MenuLink::LOlahSemua);

        ASSERT_EQ(questions.size(), 1u);
        EXPECT_TRUE(questions[0].startsWith("Skor lebih besar daripada skor ideal pada subyek dg "
                                            "nomor urut 2, butir ke-2"))
            << questions[0].toStdString();
        EXPECT_TRUE(questions[0].endsWith(
            QString::fromUtf8(TFUtama::GoToCellQuestion.data(), TFUtama::GoToCellQuestion.size())));
        EXPECT_EQ(previews, 0);
        EXPECT_EQ(analyzer.EditorShown, goThere ? 2 : 1);
        if (goThere) {
            EXPECT_EQ(analyzer.app.Editor().CurrentCell(),
                      (GridCell{TFEditDatamEntah::FirstItemCol + 1,
                                TFEditDatamEntah::FirstSubjectRow + 1}));
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// "Batal" while the editor takes the newly read document in: the previous document stays open,
// in the menu and in the editor's grid, and no message follows.
TEST(AnalyzerApp, CancellingTheEditorsFillKeepsThePreviousDocument) {
    for (const AnalyzerKind kind : BothKinds()) {
        SCOPED_TRACE(KindName(kind));
        Analyzer analyzer(kind);
        analyzer.app.Show();
        const std::string first = analyzer.Copy("pertama");
        AnswerFileDialog(first);
        analyzer.Click(MenuLink::LBacaFile);
        ASSERT_EQ(analyzer.Global().FileName, first);
        const TFEditDatamEntah& editor = analyzer.app.Editor();
        const std::string firstName = "Zed";
        analyzer.app.Session().DataMentah().GetJawaban(0).Nama = firstName;
        analyzer.app.Editor().LoadGridFromData();
        const auto grid = test::GridCells(editor.SG);
        const std::string document = [&] {
            analyzer.app.Session().dmSave().Engine.WriteCopy(analyzer.folder.File("salinan"));
            return test::ReadFile(analyzer.folder.File("salinan"));
        }();

        // The dialog shows at once, and the user clicks "Batal" as the fill begins.
        analyzer.app.Ui().ProgressDelay = std::chrono::milliseconds(0);
        QStringList stages;
        QTimer user;
        user.setInterval(0);
        QObject::connect(&user, &QTimer::timeout, [&stages] {
            auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || (!stages.isEmpty() && stages.back() == dialog->labelText())) {
                return;
            }
            stages.push_back(dialog->labelText());
            if (dialog->labelText() == QString::fromUtf8(TFEditDatamEntah::FillStage.data(),
                                                         TFEditDatamEntah::FillStage.size())) {
                QTest::mouseClick(dialog->findChild<QPushButton*>("Batal"), Qt::LeftButton);
            }
        });
        user.start();
        AnswerFileDialog(analyzer.Copy("kedua"));
        analyzer.Click(MenuLink::LBacaFile);
        user.stop();

        EXPECT_EQ(stages, (QStringList{"Membaca dokumen", "Mengisi tabel data mentah"}));
        EXPECT_EQ(analyzer.Global().FileName, first);
        EXPECT_EQ(analyzer.Main().FileName()->text().toStdString(), first);
        EXPECT_EQ(analyzer.EditorShown, 1);
        EXPECT_EQ(test::GridCells(editor.SG), grid);
        EXPECT_EQ(analyzer.app.Session().DataMentah().GetJawaban(0).Nama, firstName);
        analyzer.app.Session().dmSave().Engine.WriteCopy(analyzer.folder.File("salinan"));
        EXPECT_EQ(test::ReadFile(analyzer.folder.File("salinan")), document);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(AnalyzerApp, TheMainWindowShowsSoonAfterTheAppIsMade) {
    for (const AnalyzerKind kind : BothKinds()) {
        QElapsedTimer timer;
        timer.start();
        AnalyzerApp app(kind);
        app.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.Main()));
        const qint64 elapsed = timer.elapsed();
        // Measured, not asserted: the figure is for the record.
        std::cout << "[ timing   ] main window of taviro " << KindName(kind) << " shown after "
                  << elapsed << " ms\n";
        RecordProperty(std::string("shown_ms_") +
                           (kind == AnalyzerKind::PilihanGanda ? "pg" : "ur"),
                       static_cast<int>(elapsed));
        app.Main().hide();
    }
}

} // namespace
} // namespace taviro::gui
