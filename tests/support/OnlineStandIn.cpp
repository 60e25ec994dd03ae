// A stand-in for the online services, to try the program's calls by hand:
//   zarq_online_standin [folder]
// writes the authority's certificate to folder/ca.pem (a temporary folder
// without one), prints the address and port, and serves the fixture rate
// lists and TSP values on 127.0.0.1 until it is stopped. Point the
// installation's "CACertificateFile" at ca.pem and its "TargetURL" at the
// printed address (or start the program with /UseTCPIP /TCPIPPort:<port>).

#include "OnlineTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(folder);

    TOnlineTestService service;
    service.RatesCsv = TOnlineTestService::ReadFile(QStringLiteral(ZARQ_ONLINE_TEST_DATA "/../../../../data/calculators/afr_72t_rates.csv"))
        + TOnlineTestService::ReadFile(QStringLiteral(ZARQ_ONLINE_TEST_DATA "/rates72t.csv"));
    ZARQRegLib::TSPHistoricalInfo& month = service.TSPRates.Add();
    month.TSPRATE_ID = 1;
    month.RateDate = QDate(1899, 12, 30).daysTo(QDate(2025, 1, 1));
    month.GRate = 0.0037;  // made-up test values
    month.FRate = 0.0052;
    month.CRate = 0.0271;
    service.AnnuityRate.RateID = 1;
    service.AnnuityRate.RateDate = QDate(1899, 12, 30).daysTo(QDate(2025, 1, 1));
    service.AnnuityRate.ROR = 4.625;  // a made-up test value

    const TTestCertificates certificates;
    const TTestCertificates::TPem pem = certificates.Server();
    QFile ca(QDir(folder).filePath(QStringLiteral("ca.pem")));
    if (!ca.open(QIODevice::WriteOnly) || ca.write(certificates.CaPem()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ca.fileName()));
        return 1;
    }
    ca.close();
    TLoopbackHttpsServer server(
        [&service](const TLoopbackHttpsServer::TRequest& aRequest) {
            TLoopbackHttpsServer::TResponse response;
            response.Body = service.Answer(aRequest.Body);
            response.NoAnswer = response.Body.isEmpty();
            return response;
        },
        pem.Certificate, pem.Key);
    if (!server.IsListening())
        return 1;
    std::printf("CA certificate: %s\nTargetURL: https://127.0.0.1:%d/Bin\nTCP/IP port: %d\nsupport login: %s / %s\n",
                qPrintable(ca.fileName()), server.Port(), server.Port(), qPrintable(service.LoginName), qPrintable(service.Password));
    std::fflush(stdout);
    return app.exec();
}
