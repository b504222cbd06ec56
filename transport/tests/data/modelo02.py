# Writes modelo02.bin, the dot-matrix text of the manifest in
# test_romaimpe.cpp, from the layout rules alone (kept apart from the
# program's code so the fixture checks it): python3 modelo02.py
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

lines = []
cur = ['']

def at(col, v):
    if len(cur[0]) > col - 1:
        lines.append(cur[0])
        cur[0] = ' ' * (col - 1)
    else:
        cur[0] += ' ' * (col - 1 - len(cur[0]))
    cur[0] += v

def end():
    lines.append(cur[0])
    cur[0] = ''

h = {
    'A20': 'SEGURADORA PORTO SEGURO CIA DE SEGUROS GERAIS DO BRASIL S.A.',
    'A21': '778.112/2025', 'A2': '15032025', 'A22': 'MDF-00042',
    'A3': 'TRANSPORTADORA SÃO JOÃO LTDA', 'A4': 'DISTRIBUIDORA AÇAÍ DO PARÁ',
    'A6': 'JOSÉ ANTÔNIO DA CONCEIÇÃO', 'A23': '04512345678', 'A7': 'SCANIA R440', 'A24': 'ABC-1234',
    'A25': 'JOSÉ ANTÔNIO', 'A26': 'RUA DAS ACÁCIAS, 1500', 'A27': 'FLORIANÓPOLIS', 'A28': 'SC',
    'A36': 'CARGA FRÁGIL – NÃO EMPILHAR ≤ 3', 'A30': '1234567890', 'A29': '12.345.678/0001-95',
    'A31': 'RG 12.345.678-9', 'A32': '08:00', 'A33': '15/03/2025', 'A34': '18:30', 'A35': '16/03/2025',
}
items = [
    ['000101', '4521/4522', 'MERCADO BOM PREÇO LTDA', 'SUPERMERCADOS ÁGUA AZUL', 'SP', 'SÃO JOSÉ DO RIO PRETO',
     '1500', '12', '1.275,40'],
    ['000102', '778', 'ANA', 'JOÃO', 'PR', 'LAPA', '80', '', '0,00'],
]
t = {k: tira(v) for k, v in h.items()}
for _ in range(5):
    cur[0] = ' '; end()
cur[0] = ' '; at(95, t['A20']); at(138, t['A21']); end()
cur[0] = ' '; at(95, t['A2']); at(138, t['A22']); end()
for _ in range(3):
    cur[0] = ' '; end()
cur[0] = '  ' + t['A3']; at(48, t['A4']); at(73, t['A6']); at(105, t['A23']); at(130, t['A7']); at(135, t['A24']); end()
cur[0] = ' '; end()
cur[0] = '  ' + t['A25']; at(38, t['A26']); at(98, t['A27']); at(110, t['A28']); at(120, t['A36']); end()
for _ in range(2):
    cur[0] = ' '; end()
cur[0] = '  ' + t['A30']; at(35, t['A29']); at(68, t['A31']); at(105, t['A32']); at(110, t['A33'])
at(120, t['A34']); at(130, t['A35']); end()
for _ in range(2):
    cur[0] = ' '; end()
for c in items:
    cur[0] = '\x1b\x0f  ' + c[0]
    at(15, tira(c[2])[:10]); at(45, tira(c[3])[:10]); at(110, tira(c[5])); at(115, tira(c[6]))
    at(120, tira(c[8])); at(130, tira(c[1])); end()
for _ in range(3):
    end()
data = b''.join(l.encode('cp1252', errors='replace') + b'\r\n' for l in lines)
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'modelo02.bin'), 'wb') as f:
    f.write(data)
