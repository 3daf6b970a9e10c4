#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <memory>

class QPaintDevice;

// The printers of the computer behind a replaceable service, so that tests run with no printer or
// with one, and see the jobs that would be sent.
namespace report {

// The name that stands for the system's default printer, and for a printer's default paper source.
inline const QString DefaultName = QStringLiteral("Default");
// The program's own output, always among the system's printers: it prints into a PDF file, so that
// a computer with no printer set up prints too. It is the default printer where none is set.
inline const QString PdfPrinterName = QStringLiteral("PDF fájl");

struct PrintJob {
    QString printer = DefaultName;
    QString tray = DefaultName;
    int copies = 1;
    bool duplex = false; // both sides, bound on the short edge of a portrait page
    bool collate = true;
    QString documentName;
    QPageLayout pageLayout;
    QList<int> pages; // 1-based, in printing order
    QString file;     // the file a printer that writes one writes into
};

// One job being sent: a device to paint its pages on.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual QPaintDevice *device() = 0;
    virtual bool newPage() = 0;
    // Called after the painter has ended; false with error when the job could not be sent.
    virtual bool finish(QString *error) = 0;
};

class PrinterService {
public:
    virtual ~PrinterService() = default;
    // The printers; empty when there is no output at all.
    virtual QStringList printerNames() = 0;
    // Whether the printer (DefaultName: the default one) writes a file, which its jobs then name.
    virtual bool printsToFile(const QString &printer) = 0;
    // The paper sources of a printer, DefaultName first.
    virtual QStringList trayNames(const QString &printer) = 0;
    // Starts a job; null with error when the printer cannot take it.
    virtual std::unique_ptr<PrintTarget> begin(const PrintJob &job, QString *error) = 0;
};

PrinterService &printers();
// Installs a service; nullptr puts back the one that prints on the system's printers.
void setPrinterService(PrinterService *service);

} // namespace report
