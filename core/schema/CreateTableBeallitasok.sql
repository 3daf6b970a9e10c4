create table BEALLITASOK (
    CIM citext not null constraint CK_BEALLITASOK_CIM check (char_length(CIM) <= 50),
    ERTEK citext null constraint CK_BEALLITASOK_ERTEK check (char_length(ERTEK) <= 255),
    constraint PK_BEALLITASOK primary key (CIM)
);
GO
