#include "template_clone.h"

#include "packaged_scripts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

namespace {

ProcessResult runProcess(const QString &program, const QStringList &args, const QString &workingDir,
                         const QProcessEnvironment &env) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(workingDir);
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForStarted() || !process.waitForFinished(120000)) return {-1, process.errorString()};
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, QString::fromUtf8(process.readAll())};
}

QStringList filesBelow(const QString &root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(root).relativeFilePath(it.next());
        if (!relative.startsWith(QLatin1String("app/.git/")) && !relative.startsWith(QLatin1String(".git/")))
            files.append(relative);
    }
    files.sort();
    return files;
}

} // namespace

TemplateClone::TemplateClone() {
    const ProcessResult clone =
        runProcess(QStringLiteral("git"),
                   {QStringLiteral("clone"), QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("widgets"),
                    QStringLiteral(PENDREL_TEMPLATE_REPO_DIR), path()},
                   m_dir.path(), QProcessEnvironment::systemEnvironment());
    if (clone.exitCode != 0) throw std::runtime_error("git clone failed: " + clone.output.toStdString());
}

QString TemplateClone::read(const QString &relative) const {
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

void TemplateClone::write(const QString &relative, const QString &text) const {
    m_dir.write(QStringLiteral("app/") + relative, text.toUtf8());
}

bool TemplateClone::exists(const QString &relative) const { return QFileInfo::exists(file(relative)); }

QStringList TemplateClone::allFiles() const { return filesBelow(parent()); }

QStringList TemplateClone::filesContaining(const QString &text) const {
    QStringList found;
    for (const QString &relative : filesBelow(path()))
        if (read(relative).contains(text)) found.append(relative);
    return found;
}

QStringList TemplateClone::dartFiles() const {
    QStringList files;
    for (const QString &relative : filesBelow(path()))
        if (relative.endsWith(QLatin1String(".dart"))) files.append(file(relative));
    return files;
}

ProcessResult TemplateClone::runScript(const QString &name, const QStringList &args,
                                       const QProcessEnvironment &env) const {
    QFile script(file(name));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {-1, QStringLiteral("cannot write ") + name};
    script.write(packagedScript(name).toUtf8());
    script.close();
    const ProcessResult chmod = run(QStringLiteral("chmod"), {QStringLiteral("+x"), name}, env);
    if (chmod.exitCode != 0) return chmod;
    const ProcessResult result = run(QStringLiteral("./") + name, args, env);
    if (result.exitCode == 0) QFile::remove(file(name));
    return result;
}

ProcessResult TemplateClone::run(const QString &program, const QStringList &args,
                                 const QProcessEnvironment &env) const {
    return runProcess(program, args, path(), env);
}

ProcessResult checkDartGrammar(const QStringList &files) {
#ifdef DART_GRAMMAR_CHECK
    if (!QFileInfo::exists(QStringLiteral(DART_GRAMMAR_CHECK)))
        return {77, QStringLiteral("the Dart grammar check is not built")};
    return runProcess(QStringLiteral(DART_GRAMMAR_CHECK), files, QDir::tempPath(),
                      QProcessEnvironment::systemEnvironment());
#else
    Q_UNUSED(files);
    return {77, QStringLiteral("the Dart grammar check is not part of this build")};
#endif
}
