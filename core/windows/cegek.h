#pragma once

#include "core/lists/listaablak.h"

class QPushButton;

// The companies of the system database: new, modify, delete, backup and restore.
class TCegekForm : public ListaAblak {
    Q_OBJECT
public:
    explicit TCegekForm(QWidget *parent = nullptr);
    ~TCegekForm() override;

    void SzinekBeallitasa();
    void GenerateQuery() override;
    void UjActExecute();
    void ModositActExecute();
    void TorlesActExecute();

    QPushButton *MentBtn = nullptr;
    QPushButton *VisszatoltesBtn = nullptr;

protected:
    void FormShow() override;
};

extern TCegekForm *CegekForm;
