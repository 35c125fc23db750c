# Writes the fixtures tests/data/import-*.bin byte by byte from the stored layouts of the import
# entries, independently of the program's own archive code: a definition of schemas 1, 5 and 8, import
# fields of schemas 1 and 6, an additional column, and one supplement of each kind, whose data note is
# stored once and then referred back to.
# Run: python3 tests/exchange/MakeImportFixtures.py
import struct, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')
NOTE = open(os.path.join(OUT, 'datanote-schema2.bin'), 'rb').read()  # the data note numbered 7

def i32(v): return struct.pack('<i', v)
def w(v): return struct.pack('<H', v)
def text(s):
    u = s.encode('utf-16-le'); n = len(u) // 2
    assert n < 255
    return b'\xff' + w(0xfffe) + bytes([n]) + u

class Arch:
    def __init__(self): self.count = 1; self.classes = {}; self.out = b''
    def cls(self, name, schema):
        if name in self.classes:
            self.out += w(0x8000 | self.classes[name])
        else:
            self.classes[name] = self.count; self.count += 1
            self.out += w(0xffff) + w(schema) + w(len(name)) + name.encode('ascii')
        self.count += 1  # the object's own index
        return self.count - 1
    def null(self): self.out += w(0)
    def ref(self, index): self.out += w(index)
    def raw(self, b): self.out += b

def note(a):
    index = a.cls('CDataNote', 1); a.raw(NOTE); return index

def supplement(a, kind, members):
    a.cls(kind, 1)
    a.raw(i32(1))                 # the kind's schema
    a.raw(i32(1))                 # the base part: its schema and the data note
    index = note(a)
    a.ref(index)                  # the same note once more, as a reference
    a.raw(members)

SUCHTEXT = text('Eilt') + text('Art') + i32(3) + text('eilig') + i32(1) + i32(0) + text('E') + text('normal')
NUMMERNKREIS = (text('Rechnungsnummer') + text('Betreff') + i32(2) + i32(10) + i32(20) + i32(1) + i32(1)
                + text('R') + text('keine'))
VORZEICHEN = (text('Saldo') + text('Betrag') + i32(4) + i32(1) + text('Haben') + i32(0) + i32(0) + text('Soll')
              + i32(1))

def column(a):
    a.cls('CZusatzspalte', 1)
    a.raw(i32(1)); note(a); a.raw(text('Ort') + i32(5) + text('Ort: '))

def field(a, schema):
    a.cls('CImport_Feld', 1)
    a.raw(i32(schema))
    if schema >= 2:
        note(a)
    a.raw(text('Name') + text('Kunde') + i32(2))
    if schema >= 5:
        a.cls('CObArray', 0); a.raw(w(1)); supplement(a, 'CSuchtext', SUCHTEXT)
    if schema >= 6:
        a.cls('CObArray', 0); a.raw(w(1)); column(a)

def definition(a, schema):
    a.cls('CImport_aus_Textdatei', 1)
    a.raw(i32(schema))
    if schema >= 4:
        note(a)
    a.raw(text('/srv/import/kunden.txt') + text('Tabulator') + i32(1))
    if schema >= 2: a.raw(i32(1))                                  # immer beim Öffnen
    if schema >= 3: a.raw(i32(1) + text('/usr/bin/true --x') + i32(0))
    if schema >= 7: a.raw(i32(1))                                  # Datei nach Import löschen
    if schema >= 8: a.raw(i32(1))                                  # Oben einfügen
    if schema != 5:
        a.cls('CObArray', 0); a.raw(w(1)); field(a, 1)

def write(name, build):
    a = Arch(); build(a)
    open(os.path.join(OUT, name), 'wb').write(a.out)

write('import-suchtext-schema1.bin', lambda a: supplement(a, 'CSuchtext', SUCHTEXT))
write('import-nummernkreis-schema1.bin', lambda a: supplement(a, 'CNummernkreis', NUMMERNKREIS))
write('import-vorzeichen-schema1.bin', lambda a: supplement(a, 'CVorzeichen', VORZEICHEN))
write('import-zusatzspalte-schema1.bin', column)
for schema in (1, 6):
    write('import-feld-schema%d.bin' % schema, lambda a: field(a, schema))
for schema in (1, 5, 8):
    write('import-aus-textdatei-schema%d.bin' % schema, lambda a: definition(a, schema))
print('ok')
