// "Cetak ke file" adds the report after what the text file held, the whole report or, when the
// file cannot be written, nothing, and then says why.
#include "core/taviro_error.h"
#include "support/test_files.h"
#include "views/memo_cetak.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace taviro {
namespace {

namespace fs = std::filesystem;

TFMemoCetak Preview() {
    TFMemoCetak preview;
    preview.MCetak = {"RELIABILITAS TES", "", "Rata2=  3.50"};
    return preview;
}

const std::string Report = "RELIABILITAS TES\n\nRata2=  3.50\n";

TEST(MemoCetak, AddsTheReportToTheFileALinkLeadsToAndKeepsTheLink) {
    test::TempFolder folder;
    test::WriteFile(folder.Path() / "laporan.txt", "laporan lama\n");
    fs::create_symlink("laporan.txt", folder.Path() / "tautan.txt");
    Preview().SaveToFile(folder.File("tautan.txt"));
    Preview().SaveToFile(folder.File("tautan.txt"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "tautan.txt"));
    EXPECT_EQ(test::ReadFile(folder.Path() / "laporan.txt"), "laporan lama\n" + Report + Report);
}

TEST(MemoCetak, LeavesAFileThatMustNotBeReplacedAloneAndSaysWhy) {
    test::TempFolder folder;
    const std::string pipe = folder.File("pipa");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    try {
        Preview().SaveToFile(pipe);
        ADD_FAILURE() << "the report was saved";
    } catch (const TaviroError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Laporan tidak dapat disimpan ke berkas \"" + pipe +
                      "\". Penyebabnya: itu sebuah pipa bernama (FIFO), bukan berkas biasa.");
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(MemoCetak, AddsToOrOverwritesAnExistingFileAsChosen) {
    struct Case {
        TFMemoCetak::SaveMode Mode;
        std::string Expected;
    };
    for (const Case& c : {Case{TFMemoCetak::SaveMode::Tambahkan, "laporan lama\n" + Report},
                          Case{TFMemoCetak::SaveMode::Timpa, Report}}) {
        test::TempFolder folder;
        test::WriteFile(folder.Path() / "laporan.txt", "laporan lama\n");
        Preview().SaveToFile(folder.File("laporan.txt"), c.Mode);
        EXPECT_EQ(test::ReadFile(folder.Path() / "laporan.txt"), c.Expected);
        // A missing file is created either way.
        Preview().SaveToFile(folder.File("baru.txt"), c.Mode);
        EXPECT_EQ(test::ReadFile(folder.Path() / "baru.txt"), Report);
    }
    EXPECT_EQ(TFMemoCetak::ExistingFileQuestion("/rumah/guru/laporan.txt"),
              "File \"laporan.txt\" sudah ada.\nTambahkan laporan ini di akhir isinya, atau timpa "
              "isinya dengan laporan ini?");
}

} // namespace
} // namespace taviro
