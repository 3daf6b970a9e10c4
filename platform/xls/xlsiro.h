#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <map>
#include <utility>

// Writes one worksheet into an Excel 97-2003 workbook (.xls): the BIFF8 records inside their
// compound file. The cells are collected first; the file is written in one go by save().
namespace xls {

// What a BIFF8 sheet holds.
constexpr int MaxRows = 65536;
constexpr int MaxColumns = 256;
// Excel keeps no more characters in a cell; longer text is cut there.
constexpr int MaxTextLength = 32767;

enum class Align { General, Left, Centre, Right };

// The look of a cell. Equal styles share one format record of the file.
struct Style {
    bool bold = false;
    Align align = Align::General;
    // Text breaks at its line ends; text holding a line end wraps anyway.
    bool wrap = false;
    // An Excel number format ("#,##0.00", "0.00%", "yyyy.mm.dd."); empty: General.
    QString numberFormat;
    // The cell's solid fill; invalid: none. The colour goes into the file's palette.
    QColor fill;

    bool operator==(const Style &) const = default;
};

// A number format of a number with decimals and a text after it: the text as a literal in quotes
// (" Ft"), or, with currencyCode, as a currency symbol ("[$Ft]") after a blank.
QString numberFormat(int decimals, const QString &suffix = QString(), bool currencyCode = false);

enum class SaveResult { Saved, TooLarge, WriteFailed };

class Writer {
public:
    explicit Writer(const QString &sheetName);

    // Rows and columns count from 0. A cell outside the sheet is not kept; save() then refuses.
    // Empty text makes no cell (a blank one when the style is not the default).
    // Text is always a text cell, whatever it looks like ("=1+1", "007").
    void setText(int row, int column, const QString &text, const Style &style = {});
    void setNumber(int row, int column, double value, const Style &style = {});
    // A date (and time) as Excel's serial day number; without a number format "yyyy.mm.dd.".
    void setDate(int row, int column, const QDateTime &value, const Style &style = {});
    // An empty cell that still shows its style (a fill).
    void setBlank(int row, int column, const Style &style);
    // "=SUM(" of rows firstRow to lastRow of the same column, with the result Excel shows until it
    // calculates again.
    void setSum(int row, int column, int firstRow, int lastRow, double result, const Style &style = {});

    // Writes the workbook under a temporary name in the target's folder and renames it to path, so
    // that a failure leaves the former file as it was. TooLarge (nothing written) when a cell lay
    // outside the sheet.
    SaveResult save(const QString &path, QString *error = nullptr) const;
    // The workbook's bytes, as save() writes them.
    QByteArray workbook() const;

private:
    struct Cell {
        enum Kind { Blank, Text, Number, Sum } kind = Blank;
        QString text;
        double number = 0;
        int firstRow = 0;
        int lastRow = 0;
        int style = 0;
        // The width the content needs, in characters.
        int width = 0;
    };
    bool keep(int row, int column, Cell cell, const Style &style);
    int styleIndex(const Style &style);

    QString m_sheetName;
    std::map<std::pair<int, int>, Cell> m_cells;
    QList<Style> m_styles;
    bool m_outside = false;
};

} // namespace xls
