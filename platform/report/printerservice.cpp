/*
 * Sends a print job either to a system printer through QPrinter or into a PDF file through
 * QPdfWriter, with both hidden behind PrintTarget. begin() picks the path by asking printsToFile()
 * and returns a target that is set up but not yet painted on. The caller then paints on device(),
 * calls newPage() between pages and calls finish() once its painter has ended. printers() hands
 * out the installed service, or the built-in one when none is installed.
 */
#include "platform/report/printerservice.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>

namespace report {

namespace {

// Qt's CUPS print engine takes extra job options as name/value pairs under this key.
const auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

class PrinterTarget : public PrintTarget {
public:
    explicit PrinterTarget(const QPrinterInfo &info)
        : m_printer(info, QPrinter::HighResolution)
    {
    }
    QPrinter &printer() { return m_printer; }
    QPaintDevice *device() override { return &m_printer; }
    bool newPage() override { return m_printer.newPage(); }
    bool finish(QString *error) override
    {
        if (m_printer.printerState() != QPrinter::Error)
            return true;
        if (error)
            *error = QStringLiteral("A nyomtatás nem sikerült: %1").arg(m_printer.printerName());
        return false;
    }

private:
    QPrinter m_printer;
};

// A job of the PDF printer: its pages in the job's file. A file is a document, not paper: it holds
// one copy whatever the job asks for.
class PdfFileTarget : public PrintTarget {
public:
    explicit PdfFileTarget(const PrintJob &job)
        : m_writer(job.file)
    {
        // Resolution sets the device units a painter works in: at 1200 dpi a 210 mm wide sheet is
        // about 9921 units across. It has to be set before painting begins.
        m_writer.setResolution(1200);
        m_writer.setPageLayout(job.pageLayout);
        m_writer.setTitle(job.documentName);
        m_writer.setCreator(QCoreApplication::applicationName());
    }
    QPaintDevice *device() override { return &m_writer; }
    bool newPage() override { return m_writer.newPage(); }
    bool finish(QString *) override { return true; }

private:
    QPdfWriter m_writer;
};

class SystemPrinterService : public PrinterService {
public:
    QStringList printerNames() override { return QPrinterInfo::availablePrinterNames() << PdfPrinterName; }

    bool printsToFile(const QString &printer) override
    {
        // The default printer turns into the PDF file when the system has none, so a job for
        // DefaultName then needs a file name too.
        return printer == PdfPrinterName || (printer == DefaultName && QPrinterInfo::defaultPrinter().isNull());
    }

    // CUPS names the sources of a printer in its "InputSlot" option.
    QStringList trayNames(const QString &printer) override
    {
        // DefaultName goes in first, so the early returns below still give a list with one entry
        // to choose.
        QStringList trays{DefaultName};
        if (printsToFile(printer))
            return trays;
        QProcess lpoptions;
        QStringList arguments{QStringLiteral("-l")};
        // lpoptions applies -p to the options after it, so it must precede -l. Without -p it
        // describes the default printer.
        if (printer != DefaultName)
            arguments.prepend(QStringLiteral("-p") + printer);
        lpoptions.start(QStringLiteral("lpoptions"), arguments);
        // Blocks the caller for up to five seconds. A program that cannot be started also ends
        // here, with the default tray alone.
        if (!lpoptions.waitForFinished(5000))
            return trays;
        // A line "InputSlot/Media Source: *Auto Tray1" yields "Auto" and "Tray1"; the star only
        // marks the current choice. These are the words begin() later passes back as the InputSlot
        // value.
        static const QRegularExpression slot(QStringLiteral("^InputSlot/[^:]*:(.*)$"), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = slot.match(QString::fromUtf8(lpoptions.readAllStandardOutput()));
        if (match.hasMatch())
            for (QString name : match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                trays.append(name.remove(QLatin1Char('*')));
        return trays;
    }

    std::unique_ptr<PrintTarget> begin(const PrintJob &job, QString *error) override
    {
        if (printsToFile(job.printer)) {
            if (!job.file.isEmpty())
                return std::make_unique<PdfFileTarget>(job);
            if (error)
                *error = QStringLiteral("Nincs megadva a PDF fájl, amelybe a nyomtatás készül.");
            return nullptr;
        }
        // DefaultName gets here only if a default printer was found, because printsToFile() has
        // already taken the other case.
        const QPrinterInfo info = job.printer == DefaultName ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(job.printer);
        if (info.isNull()) {
            if (error)
                *error = QStringLiteral("A nyomtató nem érhető el: %1").arg(job.printer);
            return nullptr;
        }
        auto target = std::make_unique<PrinterTarget>(info);
        QPrinter &printer = target->printer();
        printer.setFullPage(true);
        printer.setPageLayout(job.pageLayout);
        printer.setCopyCount(job.copies);
        printer.setCollateCopies(job.collate);
        printer.setDuplex(job.duplex ? QPrinter::DuplexShortSide : QPrinter::DuplexNone);
        printer.setDocName(job.documentName);
        // For the default tray no option is sent, which leaves the choice of paper source to the
        // printer's own settings.
        if (job.tray != DefaultName)
            printer.printEngine()->setProperty(CupsOptionsKey, QStringList{QStringLiteral("InputSlot"), job.tray});
        return target;
    }
};

// Returns the slot by reference, so the same function serves to read and to replace the service.
PrinterService *&current()
{
    static PrinterService *service = nullptr;
    return service;
}

} // namespace

PrinterService &printers()
{
    static SystemPrinterService system;
    return current() ? *current() : system;
}

// The pointer is kept but not owned: the service must outlive its use here. References taken
// earlier from printers() still lead to the previous service.
void setPrinterService(PrinterService *service)
{
    current() = service;
}

} // namespace report
