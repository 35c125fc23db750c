# Writes tests/data/wiedervorlage-schema1.bin byte by byte from the stored layout of a resubmission,
# independently of the program's own archive code: the archived object with its class tag, the schema,
# the data note (the note of datanote-schema2.bin, number 7), then title, date, time, remark, the done
# flag, the done date and the done time.
# Run: python3 tests/panes/MakeWiedervorlageFixture.py
import struct, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')
NOTE = open(os.path.join(OUT, 'datanote-schema2.bin'), 'rb').read()

def i32(v): return struct.pack('<i', v)
def w(v): return struct.pack('<H', v)
def text(s):
    u = s.encode('utf-16-le'); n = len(u) // 2
    assert n < 255
    return b'\xff' + w(0xfffe) + bytes([n]) + u
def date(days, status=0): return i32(status) + struct.pack('<d', days)
def tag(name, schema): return w(0xffff) + w(schema) + w(len(name)) + name.encode('ascii')

out = tag('CWiedervorlage', 1) + i32(1)
out += tag('CDataNote', 1) + NOTE
out += text('Zahlung prüfen')
out += date(45352.0)            # 1 March 2024
out += text('09:15')
out += text('Rückruf\r\nbei Frau Weber')
out += i32(1)                   # erledigt comes before its date
out += date(45355.0)            # 4 March 2024
out += text('16:45')
open(os.path.join(OUT, 'wiedervorlage-schema1.bin'), 'wb').write(out)
