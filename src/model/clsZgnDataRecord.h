#pragma once

#include "model/clsZgnRecord.h"

#include <QDomDocument>

#include <functional>

class clsDBSchues;

// The report data records (grades, promotion, heights, font size): one row of the data table of
// their report kind, carried as a record document.
class clsZgnDataRecord : public clsZgnRecord {
public:
    // The record document: <Rec> with SchueID and one element per column. Whole numbers in decimal,
    // truth values "255"/"0", heights with a point and a leading blank when not negative.
    virtual QDomDocument GetXMLData() const = 0;
    // The elements of the record document but SchueID.
    QList<std::pair<QString, QString>> Values() const override;

    // A single-precision number as the library puts it into its statements: " 109.3", "-2.5".
    static QString SngText(float value);

protected:
    // 1, 2 or 3: chooses the library's data operations.
    virtual qint32 DataType() const = 0;
    // Sets the fields from a row of a read document (through the Read* helpers).
    virtual void FromRec(const QDomElement& rec) = 0;

    bool ReadStored() override;
    bool ReadImp(const QString& vImpDB, const QString& vImpDBPwd, const QString& vImpSchueID) override;
    void InsertRow() override;
    void UpdateRow() override;
    bool RowStored() override;

    // Take one element of a read row into a field. An empty element (a Null column) leaves the field
    // as it is; a text that is no value of the field's kind leaves it too and is noted as unreadable.
    void ReadLng(const QDomElement& rec, const QString& name, qint32& field);
    void ReadBool(const QDomElement& rec, const QString& name, bool& field);
    void ReadSng(const QDomElement& rec, const QString& name, float& field);

    // A new record document with <Rec> and SchueID; Append adds one element.
    QDomDocument NewDoc() const;
    static void Append(QDomDocument& doc, const QString& name, const QString& text);

private:
    bool takeFirstRow(const QDomDocument& doc);
    // Hands the record document to the library's insert or update of this record's report kind.
    using RowWriter = bool (clsDBSchues::*)(const QDomDocument&);
    void writeRow(RowWriter rowOf12, RowWriter rowOf36, RowWriter rowOfHj);
    // The common part of the Read* helpers: convert turns a non-empty text into the field and
    // throws when the text is no value of the field's kind.
    void readField(const QDomElement& rec, const QString& name,
                   const std::function<void(const QString&)>& convert);
};
