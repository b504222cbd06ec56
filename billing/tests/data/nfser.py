# Writes nfser.bin, the dot-matrix text of the service invoice in
# test_nfser.cpp, from the layout rules alone (kept apart from the
# program's code so the fixture checks it): python3 nfser.py
import os

def tira(s):
    out = []
    for ch in s:
        u = ord(ch)
        for lo, hi, r in ((192, 197, 'A'), (224, 229, 'a'), (200, 203, 'E'), (232, 235, 'e'),
                          (204, 207, 'I'), (236, 239, 'i'), (210, 214, 'O'), (242, 246, 'o'),
                          (217, 220, 'U'), (249, 252, 'u'), (199, 199, 'C'), (231, 231, 'c'),
                          (209, 209, 'N'), (241, 241, 'n')):
            if lo <= u <= hi:
                ch = r
                break
        out.append(ch)
    return ''.join(out)

def money(s):
    # "###,##0.00" with thousands points and a decimal comma.
    v = round(float(s.replace('.', '').replace(',', '.')) * 100)
    whole, cents = divmod(v, 100)
    return '{:,}'.format(whole).replace(',', '.') + ',' + '%02d' % cents

n = {
    1: 'PRESTAÇÃO DE SERVIÇOS', 2: 'TRANSPORTE E ARMAZENAGEM', 3: '19/03/2026',
    4: "ZÉ D'ÁVILA TRANSPORTES LTDA", 5: 'RUA DAS ACÁCIAS 1500', 6: 'SÃO JOSÉ', 7: 'SC',
    8: '88100-000', 9: '48 3333-0000', 10: '12.345.678/0001-95', 11: '254.123.456', 12: 'O mesmo.',
    13: 'D' * 89,
    14: 'CARGA E DESCARGA NO ARMAZÉM — PREÇO FIXO',
    15: 'ESTADIA',
    16: '',
    17: '1000,5', 18: '2,25', 19: '', 20: '',
    21: '1000,5', 22: '2,25', 23: '', 24: '',
    25: '1234,5', 26: '20/04/2026', 27: '1,5', 28: 'R$ 15,00', 29: 'BASE ÚNICA', 30: '1234,5',
}

lines = []
cur = ['']

def at(col, v):
    if len(cur[0]) > col - 1:
        lines.append(cur[0])
        cur[0] = ' ' * (col - 1)
    else:
        cur[0] += ' ' * (col - 1 - len(cur[0]))
    cur[0] += v

def statement(*items):
    cur[0] = '\x1b\x0f  '
    for col, v in items:
        at(col, v)
    lines.append(cur[0])
    cur[0] = ''

t = lambda k: tira(n[k])
for _ in range(10): statement()
statement((90, t(1)))
statement((90, t(2)))
statement((90, t(3)))
for _ in range(2): statement()
statement((8, t(4)))
statement((13, t(5)))
statement((13, t(6)), (113, t(7)))
statement((18, t(10)), (80, t(11)))
statement((18, t(4)))
for _ in range(4): statement()
for i in range(4):
    statement((22, n[13 + i]), (110, n[17 + i]), (125, n[21 + i]))
    if i < 3: statement()
for _ in range(12): statement()
statement((130, money(n[25])))
statement((3, t(26)), (30, t(27)), (58, t(28)), (79, t(29)), (130, money(n[30])))
for _ in range(10): statement()
data = b''.join(l.encode('cp1252', errors='replace') + b'\r\n' for l in lines)
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'nfser.bin'), 'wb') as f:
    f.write(data)
