-- A text-proposal database: one pair of tables per text kind, criteria and their proposals.
-- Kind 1: class level 1, kind 2: class level 2, kind 3 ("36"): class levels 3 and 4, kind 4
-- ("All"): additional texts without grade. Texts compare and sort in German order with letter case
-- ignored (collation DE), so a criterion or wording that differs only in case is the same.
-- A proposal belongs to its criterion: deleting the criterion deletes its proposals.

CREATE TABLE tbKrits1 (
    KritID INTEGER PRIMARY KEY AUTOINCREMENT,
    Krit TEXT COLLATE DE,
    TextBereich INTEGER
);
CREATE INDEX ixKrits1Ber ON tbKrits1 (TextBereich);

CREATE TABLE tbTexte1 (
    TextID INTEGER PRIMARY KEY AUTOINCREMENT,
    KritID INTEGER NOT NULL REFERENCES tbKrits1 (KritID) ON DELETE CASCADE,
    TextNote INTEGER,
    TextM TEXT COLLATE DE,
    TextW TEXT COLLATE DE
);
CREATE INDEX ixTexte1Krit ON tbTexte1 (KritID, TextNote);

CREATE TABLE tbKrits2 (
    KritID INTEGER PRIMARY KEY AUTOINCREMENT,
    Krit TEXT COLLATE DE,
    TextBereich INTEGER
);
CREATE INDEX ixKrits2Ber ON tbKrits2 (TextBereich);

CREATE TABLE tbTexte2 (
    TextID INTEGER PRIMARY KEY AUTOINCREMENT,
    KritID INTEGER NOT NULL REFERENCES tbKrits2 (KritID) ON DELETE CASCADE,
    TextNote INTEGER,
    TextM TEXT COLLATE DE,
    TextW TEXT COLLATE DE
);
CREATE INDEX ixTexte2Krit ON tbTexte2 (KritID, TextNote);

CREATE TABLE tbKrits36 (
    KritID INTEGER PRIMARY KEY AUTOINCREMENT,
    Krit TEXT COLLATE DE,
    TextBereich INTEGER
);
CREATE INDEX ixKrits36Ber ON tbKrits36 (TextBereich);

CREATE TABLE tbTexte36 (
    TextID INTEGER PRIMARY KEY AUTOINCREMENT,
    KritID INTEGER NOT NULL REFERENCES tbKrits36 (KritID) ON DELETE CASCADE,
    TextNote INTEGER,
    TextM TEXT COLLATE DE,
    TextW TEXT COLLATE DE
);
CREATE INDEX ixTexte36Krit ON tbTexte36 (KritID, TextNote);

CREATE TABLE tbKritsAll (
    KritID INTEGER PRIMARY KEY AUTOINCREMENT,
    Krit TEXT COLLATE DE,
    TextBereich INTEGER
);
CREATE INDEX ixKritsAllBer ON tbKritsAll (TextBereich);

CREATE TABLE tbTexteAll (
    TextID INTEGER PRIMARY KEY AUTOINCREMENT,
    KritID INTEGER NOT NULL REFERENCES tbKritsAll (KritID) ON DELETE CASCADE,
    TextM TEXT COLLATE DE,
    TextW TEXT COLLATE DE
);
CREATE INDEX ixTexteAllKrit ON tbTexteAll (KritID);
