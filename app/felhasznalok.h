#pragma once

#include "core/lists/listaablak.h"

// The user accounts: new, modify, delete and rights of the accounts of the system database.
class TFelhasznalokForm : public ListaAblak {
    Q_OBJECT
public:
    explicit TFelhasznalokForm(QWidget *parent = nullptr);

    void SzinekBeallitasa();
    void GenerateQuery() override;
    void UjActExecute();
    void ModositActExecute();
    void TorlesActExecute();
    void JogokActExecute();

protected:
    void FormShow() override;

private:
    bool BeepitettFiok() const;
};

