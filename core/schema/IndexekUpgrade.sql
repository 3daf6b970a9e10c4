create index if not exists IX_BEVETBIZONYLAT_UGYFELID on BEVETBIZONYLAT (UGYFELID);
GO
create index if not exists IX_BIZTETEL_TERMEKID_ES_RAKTARID on BIZTETEL (TERMEKID, RAKTARID);
GO
create index if not exists IX_BIZTETEL_FEJTIPUS_ES_FEJID on BIZTETEL (FEJTIPUS, FEJID);
GO
create index if not exists IX_CSOPORTOK_TIPUS on CSOPORTOK (TIPUS);
GO
create index if not exists IX_IRSZ_IRSZ on IRSZ (IRSZ);
GO
create index if not exists IX_SZALLITOLEVEL_UGYFELID on SZALLITOLEVEL (UGYFELID);
GO
create index if not exists IX_SZALLITOLEVEL_KELT on SZALLITOLEVEL (KELT);
GO
-- Added to the program's index list: the stock sums per product and warehouse (and the stock without
-- one document) are read from this index alone, without visiting the document lines.
create index if not exists IX_BIZTETEL_KESZLET on BIZTETEL (TERMEKID, RAKTARID) include (KESZLETVALTOZAS, FEJTIPUS, FEJID);
GO
-- Added to the program's index list: the next document number of a year is the first row of its
-- year read backwards from this index, not a search through every number of the table.
create index if not exists IX_ATADAS_EV_ES_SORSZAM on ATADAS (EV, SORSZAM);
GO
create index if not exists IX_BEVETBIZONYLAT_EV_ES_SORSZAM on BEVETBIZONYLAT (EV, SORSZAM);
GO
create index if not exists IX_SZALLITOLEVEL_EV_ES_SORSZAM on SZALLITOLEVEL (EV, SORSZAM);
GO
-- Added to the program's index list: the last purchase price and the weighted average of a product
-- up to a day are read from this index alone, the newest receipt line first, and not from every
-- line of the product once for each issue line of the margin list.
create index if not exists IX_BIZTETEL_BESZERZES on BIZTETEL (TERMEKID, DATUM, FEJID, ID)
    include (MENNYISEG, EGYSEGARNETTO, EGYSEGARBRUTTO, NETTO, BRUTTO) where FEJTIPUS='+';
GO
-- Added to the program's index list: the tests against duplicate product names, codes and item
-- numbers (editor and import) and the look-ups of the imports by these keys and by partner name
-- read these, not the whole table.
create index if not exists IX_TERMEK_MEGNEVEZES on TERMEK (MEGNEVEZES);
GO
create index if not exists IX_TERMEK_TERMEKKOD on TERMEK (TERMEKKOD);
GO
create index if not exists IX_TERMEK_CIKKSZAM on TERMEK (CIKKSZAM);
GO
create index if not exists IX_UGYFEL_SZLANEV on UGYFEL (SZLANEV);
GO
