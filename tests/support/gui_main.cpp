// GUI tests run without a display on Qt's offscreen platform, unless told otherwise. What the
// programs keep between runs (recent documents, the last folder) goes to a folder of this run's
// own and starts empty in every test, so that no test sees another's or the user's.
#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class FreshSettings : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { QSettings("taviro", "taviro").clear(); }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::string config =
        (std::filesystem::temp_directory_path() / "taviro-gui-test-XXXXXX").string();
    if (mkdtemp(config.data()) == nullptr) {
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config));
    int status = 0;
    {
        QApplication application(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
        status = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return status;
}
