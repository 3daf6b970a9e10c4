insert into RAKTAR (MEGNEVEZES, ALAPERTELMEZETT) values ('Főraktár', 'T');
GO
