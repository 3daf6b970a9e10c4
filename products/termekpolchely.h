#pragma once

#include "core/lists/listaablak.h"

class QGroupBox;

// One product's shelf location in every active warehouse, set, changed or cleared on the table
// the caller names (the product editor's work table).
class TTermekPolchelyForm : public ListaAblak {
    Q_OBJECT
public:
    explicit TTermekPolchelyForm(QWidget *parent = nullptr);

    int TermekID = 0;
    QString TermekNev;
    QString PolchelyTabla;

    void GenerateQuery() override;
    // typed: the character that started the edit (empty for the command).
    void ModositActExecute(const QString &typed = QString());
    void AlkalmazBtnClick();
    void ToroltActExecute();

    QLabel *GroupBox1 = nullptr;
    QGroupBox *GBModositas = nullptr;
    QLineEdit *EditPolchely = nullptr;
    QPushButton *AlkalmazBtn = nullptr;
    QPushButton *MegseModositBtn = nullptr;
    QPushButton *ModositBtn = nullptr;
    QPushButton *TorlesBtn = nullptr;

public slots:
    void reject() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Modvaltas(bool szerkesztes);
    bool RaktarJog();
    int aktualisRaktar() const;
};

