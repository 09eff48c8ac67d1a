#include "support/xlsreadback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

QString scriptPath(const char* name) {
    return QStringLiteral(DISHPOINT_SOURCE_DIR "/tests/platform/") + QLatin1String(name);
}

bool parseJson(const QByteArray& json, XlsReadBack& out, QString& error) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        error = QStringLiteral("reader output is not JSON: ") + parseError.errorString();
        return false;
    }
    const QJsonObject root = doc.object();
    out.sheetName = root.value(QLatin1String("sheet")).toString();
    for (const QJsonValue row : root.value(QLatin1String("cells")).toArray()) {
        QStringList cells;
        for (const QJsonValue cell : row.toArray())
            cells.append(cell.toString());
        out.cells.append(cells);
    }
    for (const QJsonValue row : root.value(QLatin1String("bold")).toArray()) {
        QList<bool> flags;
        for (const QJsonValue flag : row.toArray())
            flags.append(flag.toBool());
        out.bold.append(flags);
    }
    for (const QJsonValue width : root.value(QLatin1String("widths")).toArray())
        out.widths.append(width.isDouble() ? width.toInt() : -1);
    return true;
}

} // namespace

QByteArray RunReader(const QString& program, const QStringList& args, QString& error) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(30000)) {
        error = program + QStringLiteral(": ") + process.errorString();
        return {};
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(280000)) {
        process.kill();
        process.waitForFinished();
        error = program + QStringLiteral(" did not finish");
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = QStringLiteral("%1 failed (exit %2): %3")
                    .arg(program)
                    .arg(process.exitCode())
                    .arg(QString::fromUtf8(process.readAllStandardError()).left(2000));
        return {};
    }
    return process.readAllStandardOutput();
}

bool ReadXlsBack(XlsReader reader, const QString& path, XlsReadBack& out, QString& error) {
    error.clear();
    const QByteArray json =
        reader == XlsReader::Xlrd
            ? RunReader(QStringLiteral("/usr/bin/python3"), {scriptPath("read_xls.py"), path},
                        error)
            : RunReader(QStringLiteral("/usr/bin/perl"), {scriptPath("read_xls.pl"), path}, error);
    return error.isEmpty() && parseJson(json, out, error);
}
