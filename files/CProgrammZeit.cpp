/*
 * Reads the tick count once for both members; m_nStartTick must stay declared first.
 */
#include "files/CProgrammZeit.h"

CProgrammZeit::CProgrammZeit() : m_nStartTick(GetTickCount64()), m_nTick(m_nStartTick) {}

CProgrammZeit theProgrammZeit;
