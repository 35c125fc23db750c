# Writes the fixtures tests/data/dokumentendatei-schemaNN.bin, verzeichnis-schemaN.bin and
# projekt-schema4-with-resubmission.bin byte by byte from the stored layouts of the records,
# independently of the program's own archive code.
# Run: python3 tests/documents/MakeArchiveFixtures.py
import struct, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')
NOTE = open(os.path.join(OUT, 'datanote-schema2.bin'), 'rb').read()

def i32(v): return struct.pack('<i', v)
def w(v): return struct.pack('<H', v)
def text(s):
    u = s.encode('utf-16-le'); n = len(u)//2
    assert n < 255
    return b'\xff' + w(0xfffe) + bytes([n]) + u
def date(days, status=0): return i32(status) + struct.pack('<d', days)

class Arch:
    def __init__(self): self.count = 1; self.classes = {}; self.out = b''
    def cls(self, name, schema):
        if name in self.classes:
            self.out += w(0x8000 | self.classes[name])
        else:
            self.classes[name] = self.count; self.count += 1
            self.out += w(0xffff) + w(schema) + w(len(name)) + name.encode('ascii')
        self.count += 1  # the object's own index
    def null(self): self.out += w(0)
    def raw(self, b): self.out += b

MAIN = dict(Bezeichnung='Rechnung Müller', Dateiname='R0001.pdf', Keywort='Strom;Gas', Datum=45352.0,
            Zeit='10:30', Datumsangabe=1, Eingangsdatum=45353.0, Eingangsdatumsangabe=1,
            Verfallsdatum=45717.0, Verfallsdatumsangabe=1, Kommentar='bitte prüfen', Scandatum=45352.5,
            NAI=1, NMU=1, UB=1, UV='Anna', LO=1, IAI=1, WMT=1, TED='/ocr/20240301_00000001')
PAGE = dict(Bezeichnung='Seite 2', Dateiname='R0002.pdf', Keywort='', Datum=45352.0, Zeit='',
            Datumsangabe=0, Eingangsdatum=0.0, Eingangsdatumsangabe=0, Verfallsdatum=0.0,
            Verfallsdatumsangabe=0, Kommentar='', Scandatum=45352.25, NAI=0, NMU=0, UB=0, UV='', LO=0,
            IAI=0, WMT=1, TED='')
TEXTS = {'Bezeichnung', 'Dateiname', 'Keywort', 'Zeit', 'Kommentar', 'UV', 'TED'}
DATES = {'Datum', 'Eingangsdatum', 'Verfallsdatum', 'Scandatum'}

S1 = ['Note', 'Bezeichnung', 'Dateiname', 'Datumsangabe', 'Datum']
S2 = S1 + ['Zeit']
S4 = S2 + ['NMU', 'UB', 'UV']
S5 = S4 + ['LO']
S6 = S5 + ['NAI', 'IAI']
S7 = S6 + ['R8']
S8 = ['Note', 'Bezeichnung', 'Keywort', 'Kommentar', 'Dateiname', 'Datumsangabe', 'Datum', 'Zeit', 'NMU',
      'UB', 'UV', 'LO', 'NAI', 'IAI', 'R8']
S9 = S8 + ['WMT', 'TED']
S10 = ['Note', 'Bezeichnung', 'Keywort', 'Kommentar', 'Dateiname', 'Datumsangabe', 'Datum', 'Zeit',
       'Scandatum', 'NMU', 'UB', 'UV', 'LO', 'NAI', 'IAI', 'R8', 'WMT', 'TED']
S11 = ['Note', 'Bezeichnung', 'Dateiname', 'Keywort', 'Datumsangabe', 'Datum', 'Zeit', 'Kommentar',
       'Scandatum', 'NAI', 'NMU', 'UB', 'UV', 'LO', 'IAI', 'WMT', 'TED']
S12 = ['Note', 'Bezeichnung', 'Dateiname', 'Keywort', 'Datum', 'Zeit', 'Eingangsdatum', 'Kommentar',
       'Scandatum', 'NAI', 'NMU', 'UB', 'UV', 'LO', 'IAI', 'WMT', 'TED', 'Datumsangabe',
       'Eingangsdatumsangabe']
S13 = ['Note', 'Bezeichnung', 'Dateiname', 'Keywort', 'Datum', 'Zeit', 'Eingangsdatum', 'Verfallsdatum',
       'Kommentar', 'Scandatum', 'NAI', 'NMU', 'UB', 'UV', 'LO', 'IAI', 'WMT', 'TED', 'Datumsangabe',
       'Eingangsdatumsangabe', 'Verfallsdatumsangabe']
LAYOUT = {1: (S1, 0), 2: (S2, 1), 3: (S2, 2), 4: (S4, 2), 5: (S5, 2), 6: (S6, 2), 7: (S7, 2), 8: (S8, 2),
          9: (S9, 2), 10: (S10, 2), 11: (S11, 2), 12: (S12, 2), 13: (S13, 2)}

def document(a, schema, values, with_note, resubmissions, pages):
    a.cls('CDokumentendatei', 1)
    fields, lists = LAYOUT[schema]
    a.raw(i32(schema))
    for f in fields:
        if f == 'Note':
            if with_note:
                a.cls('CDataNote', 1); a.raw(NOTE)
            else:
                a.null()
        elif f == 'R8':
            a.raw(bytes(8))
        elif f in TEXTS:
            a.raw(text(values[f]))
        elif f in DATES:
            a.raw(date(values[f], 0 if values[f] else 1))
        else:
            a.raw(i32(values[f]))
    if lists >= 1:
        a.cls('CObArray', 0); a.raw(w(len(resubmissions)))
        for title in resubmissions:
            # The resubmission's own record: title, date, time, remark, done, date and time done.
            a.cls('CWiedervorlage', 1); a.raw(i32(1)); a.null()
            a.raw(text(title) + date(45352.0) + text('09:15') + text('Rückruf') + i32(0) + date(0.0, 2) + text(''))
    if lists >= 2:
        a.cls('CObArray', 0); a.raw(w(len(pages)))
        for page in pages:
            document(a, schema, page, False, [], [])

for schema in range(1, 14):
    a = Arch()
    document(a, schema, MAIN, True, ['Zahlung prüfen'], [PAGE])
    open(os.path.join(OUT, 'dokumentendatei-schema%02d.bin' % schema), 'wb').write(a.out)

# Directory entries of schema 1 to 6: an empty binder list, in schema 1 an empty folder list, and one
# document of schema 13 with a follow-on page (and the resubmissions given).
def directory(a, schema, resubmissions=()):
    a.cls('CVerzeichnis', 1)
    a.raw(i32(schema)); a.cls('CDataNote', 1); a.raw(NOTE)
    a.raw(text('Archiv') + text('/srv/archiv') + text('Memo Ä') + text('RE') + i32(5) + i32(12) + i32(3))
    if schema >= 3: a.raw(i32(1))
    if schema >= 4: a.raw(i32(1))
    if schema >= 5: a.raw(i32(1))
    a.cls('CObArray', 0); a.raw(w(0))                       # binders
    if schema == 1:
        a.cls('CObArray', 0); a.raw(w(0))                   # folders
    a.cls('CObArray', 0); a.raw(w(1))                       # documents
    document(a, 13, MAIN, False, resubmissions, [PAGE])

for schema in range(1, 7):
    a = Arch()
    directory(a, schema)
    open(os.path.join(OUT, 'verzeichnis-schema%d.bin' % schema), 'wb').write(a.out)
# A project record (schema 4) with its data note and name, and a directory list with one directory of
# schema 6 whose document has a resubmission.
a = Arch()
a.raw(i32(4)); a.cls('CDataNote', 1); a.raw(NOTE); a.raw(text('Haushalt'))
a.cls('CObArray', 0); a.raw(w(1))
directory(a, 6, ['Zahlung prüfen'])
open(os.path.join(OUT, 'projekt-schema4-with-resubmission.bin'), 'wb').write(a.out)
print('ok')
