/*
 * Runs serve: takes the data folder's lock and starts a RoomService on the folder's store with
 * settings from the options. An HTTP server, plus an FTP server for avatar uploads when --ftp-port
 * is given, is put in front of it. The HTTP server's timers drive the service's tick and its
 * queued admin commands. The call blocks until a stop signal, then stops HTTP, then FTP, and
 * flushes the service last.
 */
#include "server/cli/ServeRooms.h"

#include "server/ftp/FtpServer.h"
#include "server/holdem/EngineGameFactory.h"
#include "server/http/HttpServer.h"
#include "server/http/ServerProcess.h"
#include "server/room/RoomService.h"
#include "server/shard/RoomBlockGate.h"
#include "server/store/SqliteRoomStore.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace vantor::server {

namespace {

// The live video folder: the one given, else "assets/Video" beside the running program, else none.
std::filesystem::path videosFolder(const std::string& given)
{
    if (!given.empty()) return given;
    std::error_code error;
    // /proc/self/exe exists on Linux; when it cannot be read, no video folder is used.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    auto folder = program.parent_path() / "assets" / "Video";
    // A missing assets/Video folder also gives the empty path, never a folder that does not exist.
    return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

} // namespace

int serveRooms(const ServeOptions& options, std::ostream& out, std::ostream& err)
{
    StopSignals stopSignals; // before any thread starts

    try {
        SqliteRoomStore store(options.data);
        // The same lock is tried by a direct admin run. While it is held here, admin queues its
        // commands instead, and they are run below every 250 ms.
        FolderLock lock(options.data, SqliteRoomStore::LockFileName);
        if (!lock.acquired()) {
            err << "error: another VantorRoom serves the data folder " << options.data << "\n";
            return 1;
        }
        SodiumRandom random;
        SystemRoomClock clock;
        const ServeLimits& limits = options.limits;
        RoomServiceSettings settings;
        settings.facesFolder = std::filesystem::path(options.data) / "faces";
        settings.startingBalance = options.startingBalance;
        settings.videosFolder = videosFolder(options.videos);
        settings.registrationBurst = limits.registrationBurst();
        settings.registrationInterval = limits.registrationInterval();
        settings.registrationTotalBurst = limits.registrationTotalBurst();
        settings.registrationTotalInterval = limits.registrationTotalInterval();
        settings.loginFailureBurst = limits.loginFailureBurst();
        settings.loginFailureInterval = limits.loginFailureInterval();
        // service must outlive http and ftp, because their handlers capture it by reference; it is
        // declared first, so it is destroyed last.
        RoomService service(store, random, clock, engineGameFactory(options.timing), settings);
        service.start();
        if (options.demo) service.createDemo();

        HttpServerSettings httpSettings;
        httpSettings.maxConnections = limits.maxConnections;
        httpSettings.maxConnectionsPerAddress = limits.maxConnectionsPerAddress;
        httpSettings.readLimit = std::chrono::seconds(limits.requestTimeout);
        httpSettings.idleLimit = std::chrono::seconds(limits.idleTimeout);
        httpSettings.writeLimit = std::chrono::seconds(limits.writeTimeout);
        httpSettings.trustedProxies = limits.trustedProxies;
        // The FTP server's sessions keep their descriptors out of HTTP's share, so uploads can
        // never take the descriptors the players' pulls need.
        if (options.ftpPort >= 0)
            httpSettings.descriptorReserve += limits.ftpSessions * FtpSettings::DescriptorsPerSession;
        HttpServer http(
            [&service, &options](const HttpRequest& request) {
                // Requests for rooms outside --room-blocks are answered before the service sees
                // them; with no blocks given, every room passes.
                if (auto refusal = roomBlockRefusal(options.roomBlocks, request.path))
                    return std::move(*refusal);
                return service.handle(request);
            },
            httpSettings);
        // listen returns the bound port, which differs from options.port when that is 0.
        const unsigned short port = http.listen(options.listen, static_cast<unsigned short>(options.port));
        // The service's tick runs every 100 ms, and queued admin commands every 250 ms.
        http.every(std::chrono::milliseconds(100), [&service] { service.tick(); });
        http.every(std::chrono::milliseconds(250), [&service] { service.runQueuedCommands(); });
        std::unique_ptr<FtpServer> ftp;
        if (options.ftpPort >= 0) {
            FtpSettings ftpSettings;
            ftpSettings.user = options.ftpUser;
            ftpSettings.password = options.ftpPassword;
            ftpSettings.maxSessions = limits.ftpSessions;
            ftpSettings.maxSessionsPerAddress = limits.ftpSessionsPerAddress;
            ftpSettings.maxUploads = limits.ftpUploads;
            ftpSettings.loginFailureBurst = limits.loginFailureBurst();
            ftpSettings.loginFailureRefill = limits.loginFailureInterval();
            ftpSettings.uploadFolder = std::filesystem::path(options.data) / "uploads";
            ftp = std::make_unique<FtpServer>(ftpSettings, [&service](const std::string& name,
                                                                      const std::filesystem::path& file,
                                                                      const std::string& clientAddress) {
                return service.acceptAvatar(name, file, clientAddress);
            });
            const unsigned short ftpPort =
                ftp->listen(options.listen, static_cast<unsigned short>(options.ftpPort));
            ftp->start();
            // The service is given the login and the bound port, not the requested one, so port 0
            // is reported correctly.
            service.setAvatarUploadLogin({options.ftpUser, options.ftpPassword, ftpPort});
            err << "VantorRoom: avatar uploads by FTP on " << options.listen << ":" << ftpPort << std::endl;
            if (isDefaultFtpLogin(options.ftpUser, options.ftpPassword))
                err << "VantorRoom: warning: avatar uploads run with the default FTP login, which is public; "
                       "set "
                       "FtpUser= and FtpPassword= in "
                    << (std::filesystem::path(options.data) / "VantorRoom.conf").string()
                    << " (the player programs ask the room for the login, so a change breaks no upload)"
                    << std::endl;
            // Records the FTP port actually bound in ftp-port.txt in the data folder.
            std::ofstream(std::filesystem::path(options.data) / "ftp-port.txt") << ftpPort << "\n";
        }
        // The listening line is printed only after the HTTP threads start and after any FTP server
        // listens.
        http.start(options.threads);
        out << "VantorRoom listening on " << options.listen << ":" << port << std::endl;
        err << "VantorRoom: serving " << options.data << " with " << options.threads << " threads";
        if (!options.roomBlocks.empty()) err << ", rooms " << options.roomBlocks.text();
        err << ", at most " << http.connectionLimit() << " connections (" << limits.maxConnectionsPerAddress
            << " per address)" << std::endl;

        // Blocks here until SIGTERM or SIGINT.
        const int signal = stopSignals.wait();
        err << "VantorRoom: stopping on signal " << signal << std::endl;
        http.stop();
        if (ftp) ftp->stop();
        // Flushed after both servers stop, so no handler changes the service after its flush.
        service.flush();
        return 0;
    } catch (const std::exception& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
}

} // namespace vantor::server
