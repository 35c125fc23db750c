/*
 * Turns the bridge's argument list into a BridgeArguments in one pass, in which a repeated option
 * keeps its last value.
 */
#include "bridge32/BridgeArguments.h"

BridgeArguments ParseBridgeArguments(const QStringList& arguments)
{
    BridgeArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--select") {
            parsed.select = true;
            continue;
        }
        if (argument == "--acquire") {
            parsed.acquire = true;
            continue;
        }
        const bool hasValue = i + 1 < arguments.size();
        if (!hasValue)
            continue;
        // The increment steps over the value, so a value is never read as an option: "--source
        // --select" sets source to "--select". A process id that is no number becomes 0.
        if (argument == "--parent")
            parsed.parent = arguments[++i];
        else if (argument == "--parent-process")
            parsed.parentProcess = arguments[++i].toUInt();
        else if (argument == "--source")
            parsed.source = arguments[++i];
        else if (argument == "--out-dir")
            parsed.outDir = arguments[++i];
        else if (argument == "--info")
            parsed.info = arguments[++i];
    }
    return parsed;
}
