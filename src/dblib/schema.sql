-- The report-card database, its exchange files and its templates share this layout. Column order is
-- part of the format: the exchange copies whole rows between equal tables.
-- Declared types: INTEGER whole numbers, TINYINT truth values (255/0), REAL numbers with a fraction,
-- TEXT texts. Texts compare and sort in German order with letter case ignored (collation DE).

CREATE TABLE tbDBVer (
    MajorVer INTEGER,
    MinorVer INTEGER
);

CREATE TABLE tbSchule (
    Schulname1 TEXT COLLATE DE,
    Schulname2 TEXT COLLATE DE,
    Schulname3 TEXT COLLATE DE,
    Schulleiter TEXT COLLATE DE,
    Schulleiter_Geschlecht INTEGER,
    Klassenlehrer_Geschlecht INTEGER,
    SNameFont TEXT COLLATE DE,
    ZgnTitleFont TEXT COLLATE DE,
    SJahrFormat INTEGER,
    IsFaCombExistInKlaSt3 TINYINT DEFAULT 0,
    IsFaCombExistInKlaSt4 TINYINT DEFAULT 0
);

CREATE TABLE tbKlas (
    Klassen_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Klassenbezeichnung TEXT COLLATE DE,
    KlaSt INTEGER,
    Schuljahr INTEGER,
    Halbjahr INTEGER,
    ZgnTitle1 TEXT COLLATE DE,
    ZgnTitle2 TEXT COLLATE DE,
    ZgnTitleNv1 TEXT COLLATE DE,
    ZgnTitleNv2 TEXT COLLATE DE,
    ZgnTexteFont TEXT COLLATE DE,
    "Klassenkennung_Schriftgröße" REAL,
    Klassenkennung_Fettschrift TINYINT DEFAULT 0,
    "Fächernoten_Schriftgröße" REAL,
    "Fächernoten_Fettschrift" TINYINT DEFAULT 0,
    "Fächernoten_Align" INTEGER,
    "Namen_Schriftgröße" REAL,
    Namen_Fettschrift TINYINT DEFAULT 0,
    Notenbezeichnungsart INTEGER,
    Datum TEXT COLLATE DE,
    Klassenlehrer TEXT COLLATE DE,
    Klassenlehrer_Geschlecht INTEGER,
    FormularLabels_Fontsize REAL,
    PapierFormat INTEGER,
    Lochung_Typ INTEGER,
    Rand_Aussen INTEGER,
    FasDist INTEGER,
    SNameFontSize REAL,
    SNameFontBold TINYINT DEFAULT 0,
    ZgnTitleFontSize REAL,
    ZgnTitleFontBold TINYINT DEFAULT 0,
    ULKlaDaten TINYINT DEFAULT 0,
    ULSchueDaten TINYINT DEFAULT 0,
    ULNoDaten TINYINT DEFAULT 0,
    ULDate TINYINT DEFAULT 0,
    IsFaCombExistInKlaFas TINYINT DEFAULT 0
);

CREATE TABLE tbDefKlas (
    KlaSt INTEGER NOT NULL,
    Halbjahr INTEGER NOT NULL,
    ZgnTitle1 TEXT COLLATE DE,
    ZgnTitle2 TEXT COLLATE DE,
    ZgnTitleNv1 TEXT COLLATE DE,
    ZgnTitleNv2 TEXT COLLATE DE,
    ZgnTexteFont TEXT COLLATE DE,
    "Klassenkennung_Schriftgröße" REAL,
    Klassenkennung_Fettschrift TINYINT DEFAULT 0,
    "Fächernoten_Schriftgröße" REAL,
    "Fächernoten_Fettschrift" TINYINT DEFAULT 0,
    "Fächernoten_Align" INTEGER,
    "Namen_Schriftgröße" REAL,
    Namen_Fettschrift TINYINT DEFAULT 0,
    Notenbezeichnungsart INTEGER,
    FormularLabels_Fontsize REAL,
    PapierFormat INTEGER,
    Lochung_Typ INTEGER,
    Rand_Aussen INTEGER,
    FasDist INTEGER,
    SNameFontSize REAL,
    SNameFontBold TINYINT DEFAULT 0,
    ZgnTitleFontSize REAL,
    ZgnTitleFontBold TINYINT DEFAULT 0,
    ULKlaDaten TINYINT DEFAULT 0,
    ULSchueDaten TINYINT DEFAULT 0,
    ULNoDaten TINYINT DEFAULT 0,
    ULDate TINYINT DEFAULT 0,
    PRIMARY KEY (KlaSt, Halbjahr)
);

CREATE TABLE tbFas (
    FaID INTEGER PRIMARY KEY AUTOINCREMENT,
    KlaSt INTEGER,
    FaBez TEXT COLLATE DE,
    FaBez2 TEXT COLLATE DE,
    IsLong TINYINT DEFAULT 0
);

CREATE TABLE tbKlaFas (
    Klassen_ID INTEGER NOT NULL REFERENCES tbKlas (Klassen_ID) ON DELETE CASCADE,
    Fach_Pos INTEGER,
    FaID INTEGER
);
CREATE INDEX ixKlaFasKla ON tbKlaFas (Klassen_ID, Fach_Pos);

CREATE TABLE tbDefKlaFas (
    KlaSt INTEGER,
    Fach_Pos INTEGER,
    FaID INTEGER
);
CREATE INDEX ixDefKlaFasKlaSt ON tbDefKlaFas (KlaSt, Fach_Pos);

CREATE TABLE tbKlaGesNos (
    GesNoID TEXT NOT NULL PRIMARY KEY,
    KlaID INTEGER NOT NULL REFERENCES tbKlas (Klassen_ID) ON DELETE CASCADE,
    Bez TEXT COLLATE DE,
    Beschr TEXT COLLATE DE,
    FaPosList TEXT,
    FaGewList TEXT,
    BestOfFaPosList1 TEXT,
    BestOfGew1 INTEGER,
    BestOfFaPosList2 TEXT,
    BestOfGew2 INTEGER
);
CREATE INDEX ixKlaGesNosKla ON tbKlaGesNos (KlaID);

CREATE TABLE tbSchues (
    SchueID TEXT NOT NULL PRIMARY KEY,
    KlaID INTEGER NOT NULL REFERENCES tbKlas (Klassen_ID) ON DELETE CASCADE,
    Name TEXT COLLATE DE,
    Vorname TEXT COLLATE DE,
    Geschl TINYINT DEFAULT 0,
    Konf TEXT COLLATE DE,
    GebDatum TEXT COLLATE DE,
    GebOrt1 TEXT COLLATE DE,
    GebOrt2 TEXT COLLATE DE
);
CREATE INDEX ixSchuesKla ON tbSchues (KlaID);

CREATE TABLE tbZgn12Data (
    SchueID TEXT NOT NULL PRIMARY KEY REFERENCES tbSchues (SchueID) ON DELETE CASCADE,
    NoDe INTEGER,
    NoMa INTEGER,
    TextVerhHeight INTEGER,
    TextVerhHeightA4 INTEGER,
    TextLernHeight INTEGER,
    TextLernHeightA4 INTEGER,
    IsVersetzt TINYINT DEFAULT 0,
    ZgnTexteFontSize INTEGER
);

CREATE TABLE tbZgn12Texte (
    SchueID TEXT NOT NULL PRIMARY KEY REFERENCES tbSchues (SchueID) ON DELETE CASCADE,
    BeurtVerhalten TEXT COLLATE DE,
    BeurtArbeiten TEXT COLLATE DE,
    BeurtLernen TEXT COLLATE DE,
    Hinw TEXT COLLATE DE,
    Bem TEXT COLLATE DE
);

CREATE TABLE tbZgn34Data (
    SchueID TEXT NOT NULL PRIMARY KEY REFERENCES tbSchues (SchueID) ON DELETE CASCADE,
    No1 INTEGER, No2 INTEGER, No3 INTEGER, No4 INTEGER, No5 INTEGER,
    No6 INTEGER, No7 INTEGER, No8 INTEGER, No9 INTEGER, No10 INTEGER,
    No11 INTEGER, No12 INTEGER, No13 INTEGER, No14 INTEGER, No15 INTEGER,
    No16 INTEGER, No17 INTEGER, No18 INTEGER, No19 INTEGER, No20 INTEGER,
    TextBeurtHeight REAL,
    TextBeurtHeightA4 REAL,
    IsVersetzt TINYINT DEFAULT 0,
    ZgnTexteFontSize INTEGER
);

CREATE TABLE tbZgn34Texte (
    SchueID TEXT NOT NULL PRIMARY KEY REFERENCES tbSchues (SchueID) ON DELETE CASCADE,
    Beurt TEXT COLLATE DE,
    Bem TEXT COLLATE DE
);

CREATE TABLE tbZgnHjData (
    SchueID TEXT NOT NULL PRIMARY KEY REFERENCES tbSchues (SchueID) ON DELETE CASCADE,
    No1 INTEGER, No2 INTEGER, No3 INTEGER, No4 INTEGER, No5 INTEGER,
    No6 INTEGER, No7 INTEGER, No8 INTEGER, No9 INTEGER, No10 INTEGER,
    No11 INTEGER, No12 INTEGER, No13 INTEGER, No14 INTEGER, No15 INTEGER,
    No16 INTEGER, No17 INTEGER, No18 INTEGER, No19 INTEGER, No20 INTEGER,
    IsGesprErw TINYINT DEFAULT 0,
    ZgnTexteFontSize INTEGER
);

CREATE TABLE tbZgnHjTexte (
    SchueID TEXT NOT NULL PRIMARY KEY REFERENCES tbSchues (SchueID) ON DELETE CASCADE,
    Bem TEXT COLLATE DE
);

CREATE TABLE tbUser (
    UserID INTEGER PRIMARY KEY,
    Bez TEXT COLLATE DE,
    UserKennwort TEXT
);

INSERT INTO tbDBVer (MajorVer, MinorVer) VALUES (7, 2);
