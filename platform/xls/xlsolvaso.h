#pragma once

#include <QHash>
#include <QLocale>
#include <QString>
#include <optional>
#include <stdexcept>

// Reading the first worksheet of an Excel 97-2003 (.xls, BIFF8) workbook. The cell values come from
// FreeXL; the number formats, which FreeXL does not give, from a small reader of the workbook's
// own records (formats, cell styles and the cells' style indexes).
namespace xls {

// Why a workbook could not be opened.
class ReadError : public std::runtime_error {
public:
    enum class Kind {
        NotXls,     // missing, unreadable, truncated, too large, or not a BIFF workbook at all
        Xlsx,       // an Office Open XML (zip) workbook
        Password,   // an encrypted workbook
    };
    ReadError(Kind kind, const QString &detail);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// One cell as read. A formula cell, a cell outside the sheet and a blank one are Empty; dates come
// as Date with their ISO text ("2024-03-01", "2024-03-01 10:20:00", "10:20:00").
struct Cell {
    enum class Type { Empty, Number, Text, Date };
    Type type = Type::Empty;
    double number = 0;
    QString text;

    bool isEmpty() const { return type == Type::Empty; }
    // The value as text: a number in its shortest exact form with the locale's decimal separator,
    // a whole number (a code kept as a number) with neither a fraction nor an exponent.
    QString toText(const QLocale &locale = QLocale()) const;
    // The value as a number: a numeric cell, or text (trimmed) that reads as a number in the
    // locale. None for an empty cell, other text, and a date.
    std::optional<double> toNumber(const QLocale &locale = QLocale()) const;
};

class Reader {
public:
    // Opens path and its first worksheet; throws ReadError.
    explicit Reader(const QString &path);
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // Rows and columns from 0.
    Cell cell(int row, int column) const;
    // By address ("B5"); an address that is none reads as an empty cell.
    Cell cell(const QString &address) const;
    // The number format of a cell: the workbook's own format text, the text of a built-in one
    // ("0%", "0.00%", ...), or "General"; "General" too for a cell without a style.
    QString numberFormat(int row, int column) const;
    QString numberFormat(const QString &address) const;

    // The largest workbook opened; a larger file is refused before it is read.
    static constexpr qint64 MaxFileSize = 256LL * 1024 * 1024;

private:
    const void *m_handle = nullptr;
    QHash<int, QString> m_formats;        // format index -> format text
    QList<int> m_styleFormats;            // style index -> format index
    QHash<quint32, int> m_cellStyles;     // (row << 16 | column) -> style index
};

// "B5" -> row 4, column 1 (columns "A" to "IV"). False for anything else.
bool parseAddress(const QString &address, int &row, int &column);

} // namespace xls
