# Writes the schema-1 records of the web-access entries to tests/data byte by byte from their stored
# layout, independently of the program's own archive code: each record as the entry's own Serialize
# writes it (no class tag of its own), the schema 1, then its fields; the session folder's sessions as
# one archived object array.
# Run: python3 tests/projects/MakeWebEntryFixtures.py
import struct, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')

def i32(v): return struct.pack('<i', v)
def w(v): return struct.pack('<H', v)
def text(s):
    u = s.encode('utf-16-le'); n = len(u) // 2
    assert n < 255
    return b'\xff' + w(0xfffe) + bytes([n]) + u
def date(days, status=0): return i32(status) + struct.pack('<d', days)
def tag(name, schema): return w(0xffff) + w(schema) + w(len(name)) + name.encode('ascii')
def old_class(index): return w(0x8000 | index)

# A stored hash in the encoded form: 16 bytes of salt, 32 bytes of hash (Base64).
HASH = '$pbkdf2-sha256$i=600000$AAECAwQFBgcICQoLDA0ODw==$ICEiIyQlJicoKSorLC0uLzAxMjM0NTY3ODk6Ozw9Pj8='

def write(name, data): open(os.path.join(OUT, name), 'wb').write(data)

write('sessionserver-schema1.bin', i32(1) + text('Intranet'))
write('webusers-schema1.bin', i32(1) + text('Vertrieb'))
user = lambda password: (i32(1) + text('Weber') + text('Anna') + text('aweber') + text(password) + i32(1)
                         + text('0:30'))
write('webuser-schema1.bin', user(HASH))
write('webuser-schema1-clear-password.bin', user('geheim'))
session = lambda document, ident: text(document) + text(ident) + text('aweber') + date(45352.5)
write('websession-schema1.bin', i32(1) + session('bericht.pdf', 'S-4711'))
# Map indices: 1 the class CObArray, 2 the array, 3 the class CWebSession, 4 and 5 the sessions.
sessions = (tag('CObArray', 0) + w(2)
            + tag('CWebSession', 1) + i32(1) + session('bericht.pdf', 'S-4711')
            + old_class(3) + i32(1) + session('brief.pdf', 'S-4712'))
write('websessions-schema1.bin', i32(1) + text('Archiv') + sessions)
