#include "maker/ServeMaker.h"

#include "maker/CurlSmtpTransport.h"
#include "maker/MailPages.h"
#include "maker/MakerSite.h"
#include "maker/Outbox.h"
#include "maker/OutboxSender.h"
#include "maker/TlsFront.h"
#include "server/http/HttpServer.h"
#include "server/http/ServerProcess.h"

#include <iostream>

namespace vantor::maker {

// Runs the server until a stop signal arrives. It loads the settings, takes the data-folder lock,
// then wires the outbox, sender, mail pages, site and HTTP server together, optionally behind a
// TLS front. MailPages records orders in the outbox and calls back to wake the sender, which is
// started only when a relay URL is set; without one, orders only accumulate. After setup it blocks
// in stopSignals.wait, then stops the front, the HTTP server and the sender in that order and
// returns 0. Any exception during setup or shutdown is printed and gives exit code 1.
int serveMaker(const MakerServeOptions& options, std::ostream& out, std::ostream& err)
{
    server::StopSignals stopSignals; // before any thread starts

    try {
        std::string error;
        std::string warning;
        std::string notice;
        SodiumTokenSource tokens;
        // The loader is given a way to draw tokens from the same source that the mail pages use
        // later.
        const auto settings = makersettings::load(
            options.data, [&tokens] { return tokens.token(); }, error, warning, notice);
        if (!settings) {
            err << "error: " << error << "\n";
            return 1;
        }
        if (!warning.empty()) err << "VantorMaker: warning: " << warning << std::endl;
        if (!notice.empty()) err << "VantorMaker: " << notice << std::endl;
        // The lock is taken after the settings are read and before the outbox opens, so a second
        // server on the same folder stops here; the admin command takes no such lock and works
        // beside it.
        server::FolderLock lock(options.data, "VantorMaker.lock");
        if (!lock.acquired()) {
            err << "error: another VantorMaker serves the data folder " << options.data << "\n";
            return 1;
        }
        const std::filesystem::path updateRoot = std::filesystem::path(options.data) / "update";
        std::filesystem::create_directories(updateRoot);

        Outbox outbox(options.data);
        SystemMakerClock clock;
        CurlSmtpTransport transport(*settings);
        OutboxSenderSettings senderSettings;
        senderSettings.from = settings->mailFrom;
        // The settings give whole seconds for the retry delays and whole hours for the give-up
        // age.
        senderSettings.retryFirst = std::chrono::seconds(settings->retryFirstSeconds);
        senderSettings.retryLongest = std::chrono::seconds(settings->retryMaxSeconds);
        senderSettings.giveUpAfter = std::chrono::hours(settings->giveUpHours);
        OutboxSender sender(outbox, transport, clock, senderSettings, err);
        // An empty SmtpUrl means no relay: the sender thread is never started and the wake
        // callback does nothing.
        const bool relay = !settings->smtpUrl.empty();

        MailPages mail(outbox, *settings, clock, tokens,
                       [&sender, relay] {
                           if (relay) sender.wake();
                       },
                       err,
                       {static_cast<double>(settings->accessFailures),
                        std::chrono::seconds(settings->accessFailureSeconds)});
        MakerSite site(mail, *settings, updateRoot);
        server::HttpServerSettings httpSettings;
        httpSettings.serverName = "VantorMaker";
        // Behind the HTTPS front every request comes from 127.0.0.1 and names its client in
        // X-Forwarded-For (the front writes it and drops any the client sent).
        if (options.tls()) httpSettings.trustedProxies = "127.0.0.1";
        server::HttpServer http([&site](const server::HttpRequest& request) { return site.handle(request); },
                                httpSettings);
        std::unique_ptr<TlsFront> front;
        unsigned short port = 0;
        const auto wanted = static_cast<unsigned short>(options.portOrDefault());
        if (options.tls()) {
            front = std::make_unique<TlsFront>(options.tlsCertificate, options.tlsKey,
                                               http.listen("127.0.0.1", 0));
            port = front->listen(options.listen, wanted);
        } else {
            port = http.listen(options.listen, wanted);
        }
        // Every five seconds, the HTTP server's timer has the mail pages log their summary.
        http.every(std::chrono::seconds(5), [&mail] { mail.logSummary(); });
        if (relay) {
            sender.start();
            err << "VantorMaker: mailing through " << settings->smtpUrl << std::endl;
        } else {
            err << "VantorMaker: no mail relay set (SmtpUrl in " << makersettings::FileName
                << "): orders stay in the outbox" << std::endl;
        }
        // The sender is already running when the server starts taking requests, so a wake from the
        // first order is not lost.
        http.start(options.threads);
        if (front) front->start();
        out << "VantorMaker listening on " << options.listen << ":" << port << std::endl;
        err << "VantorMaker: serving " << options.data << (front ? " over HTTPS" : " over HTTP") << std::endl;

        const int signal = stopSignals.wait();
        err << "VantorMaker: stopping on signal " << signal << std::endl;
        // The front and the HTTP server are stopped before the sender, which lets its current
        // delivery finish. The locals are then destroyed in reverse order, so the outbox is closed
        // before the folder lock is released.
        if (front) front->stop();
        http.stop();
        sender.stop();
        return 0;
    } catch (const std::exception& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
}

} // namespace vantor::maker
