-- One empty default template per document kind: no upper comment, a lower comment of four line breaks (CR).
insert into MEGJEGYSABLON (MEGNEVEZES, FELSOSABLON, ALSOSABLON, ALAPERTELMEZETT, TIPUS) values ('Üres sablon', NULL, chr(13) || chr(13) || chr(13) || chr(13), 'T', 'Z');
insert into MEGJEGYSABLON (MEGNEVEZES, FELSOSABLON, ALSOSABLON, ALAPERTELMEZETT, TIPUS) values ('Üres sablon', NULL, chr(13) || chr(13) || chr(13) || chr(13), 'T', '+');
insert into MEGJEGYSABLON (MEGNEVEZES, FELSOSABLON, ALSOSABLON, ALAPERTELMEZETT, TIPUS) values ('Üres sablon', NULL, chr(13) || chr(13) || chr(13) || chr(13), 'T', 'A');
GO
