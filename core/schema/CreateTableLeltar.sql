-- Stocktake corrections. ID is given by the program (highest id + 1, or the company's
-- starting number in an empty table), so it is not an identity. Lines: BIZTETEL with FEJTIPUS 'L'.
create table LELTAR (
    ID integer not null,
    KELT timestamp not null,
    CIM citext not null constraint CK_LELTAR_CIM check (char_length(CIM) <= 50),
    MEGJEGYZES citext null,
    BUILDNO integer not null default 0,
    TIZEDESBEALLITASOK citext null constraint CK_LELTAR_TIZEDESBEALLITASOK check (char_length(TIZEDESBEALLITASOK) <= 5),
    RAKTARID integer not null,
    FELHASZNALONEV citext null constraint CK_LELTAR_FELHASZNALONEV check (char_length(FELHASZNALONEV) <= 30),
    constraint PK_LELTAR primary key (ID)
);
GO
