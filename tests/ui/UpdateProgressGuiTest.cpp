// The update window drawn by the Qt layer, its timers run by the renderer, downloading a published
// program through a line that paces the maker's answers at 500 kB/s: the rendered progress bar
// moves step by step to the end and the size reads the whole file.
#include "platform/CurlBackgroundDownload.h"
#include "protocol/signing/UpdateSignature.h"
#include "ui/WindowRenderer.h"
#include "update/UpdateWindow.h"

#include "TestApplication.h"
#include "support/MakerServer.h"
#include "support/PacedProxy.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class StartedPrograms final : public ProgramControl
{
public:
    std::vector<fs::path> started;
    int quits = 0;
    bool start(const fs::path& program, const std::vector<std::string>&) override
    {
        started.push_back(program);
        return true;
    }
    void quit() override { ++quits; }
};

class ShownLobby final : public UpdateHandover
{
public:
    bool shown = true;
    void showLobby() override { shown = true; }
    void hideLobby() override { shown = false; }
    bool atTable() const override { return false; }
};

TEST(UpdateProgressGuiTest, APacedDownloadMovesTheRenderedProgressBarToTheEnd)
{
    if (!test::ensureWidgetApplication())
        GTEST_SKIP() << "another test made a QGuiApplication without widgets";
    ASSERT_TRUE(signing::initialise());
    const signing::KeyPair keys = signing::makeKeyPair();

    // A build of 3 MB published as 1.3, as the publisher lays it out.
    std::string build = "#!/bin/sh\necho VantorPoker 1.3\n";
    build.resize(3 * 1024 * 1024, '#');
    test::MakerServer maker;
    const fs::path update = maker.dataFolder() / "update";
    fs::create_directories(update / "download");
    std::ofstream(update / "download" / "VantorPoker", std::ios::binary) << build;
    std::ofstream(update / "download" / "VantorPoker.sig", std::ios::binary) << signing::formatSignatureFile(
        *signing::signUpdate(keys.secretKey, "1.3", std::vector<unsigned char>(build.begin(), build.end())));
    std::ofstream(update / "Update-1.txt", std::ios::binary) << "1.3\r\n";
    test::PacedProxy line(maker.port(), 500 * 1000);

    test::TempFolder installed;
    installed.write("version.txt", "1.2\r\n");
    installed.write("VantorUP", "#!/bin/sh\n");
    fs::permissions(installed / "VantorUP", fs::perms::owner_all);
    const ProgramFolder folder(installed.path());
    CurlBackgroundDownload download;
    StartedPrograms programs;
    ShownLobby lobby;
    UpdateWindow window(folder, download, programs, lobby, keys.publicKey, line.address());
    WindowRenderer renderer([&window] { return std::vector<WindowModel*>{&window.model()}; });
    renderer.dispatch([&window] { window.load(); });

    // The window's own timers run: the check, five seconds, the download, five seconds.
    std::vector<int> values;
    QString size;
    const auto deadline = std::chrono::steady_clock::now() + 300s;
    while (programs.started.empty() && std::chrono::steady_clock::now() < deadline) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        auto* bar = qobject_cast<QProgressBar*>(renderer.control("Form17", UpdateWindow::ProgressBar));
        auto* label = qobject_cast<QLabel*>(renderer.control("Form17", UpdateWindow::SizeLabel));
        if (!bar || !bar->isVisible()) continue;
        EXPECT_EQ(bar->maximum(), 1000);
        if (values.empty() || values.back() != bar->value()) values.push_back(bar->value());
        if (label) size = label->text();
    }
    ASSERT_EQ(programs.started, std::vector<fs::path>{installed / "VantorUP"})
        << window.model()[UpdateWindow::ProgressList].items.back();
    EXPECT_EQ(programs.quits, 1);
    EXPECT_FALSE(lobby.shown);

    // The bar only moved forward, through many steps, to the end.
    ASSERT_FALSE(values.empty());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << ::testing::PrintToString(values);
    const auto between = std::count_if(values.begin(), values.end(), [](int v) { return v > 0 && v < 1000; });
    EXPECT_GE(between, 10) << ::testing::PrintToString(values);
    EXPECT_EQ(values.back(), 1000);
    EXPECT_EQ(size, QStringLiteral("3.0 of 3.0 MB"));
    EXPECT_TRUE(installed.read("VantorPoker.new") == build);
}

} // namespace
} // namespace vantor
