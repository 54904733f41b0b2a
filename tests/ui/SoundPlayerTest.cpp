#include "ui/QtSoundPlayer.h"

#include "TableRoomRig.h"
#include "TestApplication.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace vantor {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> shippedSounds()
{
    std::vector<std::string> names;
    std::stringstream list(VANTOR_SOUND_NAMES);
    for (std::string name; std::getline(list, name, ',');)
        names.push_back(name + ".wma");
    return names;
}

std::filesystem::path soundFile(const std::string& name)
{
    return std::filesystem::path(VANTOR_ASSETS_DIR) / "Sounds" / name;
}

// A PulseAudio server of the test's own with one null sink, so the sounds play on a real audio
// output without any sound hardware. It must start before Qt Multimedia first looks for devices.
class NullSink
{
public:
    NullSink()
    {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty() || !m_runtime.isValid()) return;
        const QString socket = m_runtime.path() + QStringLiteral("/pulse-native");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("HOME"), m_runtime.path());
        m_server.setProcessEnvironment(environment);
        m_server.start(
            pulseaudio,
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--disallow-exit"), QStringLiteral("--load=module-null-sink sink_name=nullsink"),
             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
        if (!m_server.waitForStarted(5000)) return;
        // The server is up once its socket exists.
        for (int i = 0; i < 100 && !QFileInfo::exists(socket); ++i)
            QThread::msleep(50);
        if (!QFileInfo::exists(socket)) return;
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        m_running = true;
    }
    ~NullSink()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000)) m_server.kill();
            m_server.waitForFinished(2000);
        }
    }
    bool running() const { return m_running; }

private:
    QTemporaryDir m_runtime;
    QProcess m_server;
    bool m_running = false;
};

// Every shipped sound is a WMA file that the media player decodes to its end without an error, on
// a real (null) audio output.
TEST(SoundPlayerTest, EveryShippedSoundDecodesOnAnAudioOutput)
{
    NullSink sink;
    if (!test::ensureWidgetApplication()) GTEST_SKIP() << "no widget application";
    if (!sink.running()) GTEST_SKIP() << "pulseaudio cannot run here";
    ASSERT_FALSE(QMediaDevices::audioOutputs().isEmpty()) << "the null sink is an audio output";

    const auto names = shippedSounds();
    ASSERT_GE(names.size(), 8u);
    for (const auto& name : names) {
        const auto file = soundFile(name);
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
        QMediaPlayer player;
        QAudioOutput output;
        player.setAudioOutput(&output);
        QString error;
        QObject::connect(&player, &QMediaPlayer::errorOccurred,
                         [&error](QMediaPlayer::Error, const QString& text) { error = text; });
        bool ended = false;
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged,
                         [&ended](QMediaPlayer::MediaStatus status) {
                             ended = ended || status == QMediaPlayer::EndOfMedia;
                         });
        player.setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
        player.play();
        EXPECT_TRUE(test::waitFor([&] { return ended || !error.isEmpty(); }, 10s)) << name;
        EXPECT_TRUE(ended) << name;
        EXPECT_TRUE(error.isEmpty()) << name << ": " << error.toStdString();
        EXPECT_GT(player.duration(), 100) << name << " is a short sound, not an empty file";
    }

    // The program's sound player plays them too; a missing file is skipped.
    QtSoundPlayer sounds;
    sounds.play(soundFile(names.front()));
    sounds.play(soundFile("no_such_sound.wma"));
    sounds.play({});
    EXPECT_EQ(sounds.played(), 1);
    EXPECT_EQ(sounds.skipped(), 2);
    QApplication::processEvents();
}

// Without any audio device the sound player skips every sound instead of crashing the backend.
TEST(SoundPlayerTest, NoAudioDevicePlaysNothingAndDoesNotCrash)
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse-native");
    if (!test::ensureWidgetApplication()) GTEST_SKIP() << "no widget application";
    if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this machine has an audio device";
    QtSoundPlayer sounds;
    for (const auto& name : shippedSounds())
        sounds.play(soundFile(name));
    test::waitFor([] { return false; }, 500ms);
    EXPECT_EQ(sounds.played(), 0);
    EXPECT_EQ(sounds.skipped(), static_cast<int>(shippedSounds().size()));
}

} // namespace
} // namespace vantor
