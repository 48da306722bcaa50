#!/usr/bin/env python3
"""Fills the unfinished entries of a Qt Linguist file from a table.

  fill-translations.py translations/nuvik_en.ts --todo > todo.tsv
      writes every unfinished entry as "context<TAB>source<TAB>" (line breaks as \\n and \\r, tabs as \\t)
  fill-translations.py translations/nuvik_en.ts todo.tsv
      takes "context<TAB>source<TAB>translation" lines (context may be "*" for any) and fills the
      unfinished entries they name; entries the table does not name stay unfinished.
"""
import sys
import xml.etree.ElementTree as ET


def esc(text):
    return text.replace('\\', '\\\\').replace('\t', '\\t').replace('\r', '\\r').replace('\n', '\\n')


def unesc(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == '\\' and i + 1 < len(text):
            n = text[i + 1]
            out.append({'n': '\n', 'r': '\r', 't': '\t', '\\': '\\'}.get(n, '\\' + n))
            i += 2
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def main():
    ts = sys.argv[1]
    tree = ET.parse(ts)
    root = tree.getroot()
    if len(sys.argv) > 2 and sys.argv[2] == '--todo':
        for ctx in root.iter('context'):
            name = ctx.findtext('name')
            for msg in ctx.iter('message'):
                tr = msg.find('translation')
                if tr is not None and tr.get('type') == 'unfinished':
                    sys.stdout.write('%s\t%s\t\n' % (name, esc(msg.findtext('source'))))
        return 0
    table = {}
    with open(sys.argv[2], encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            parts = line.split('\t')
            if len(parts) < 3 or not parts[2]:
                continue
            table[(parts[0], unesc(parts[1]))] = unesc(parts[2])
    filled = left = 0
    for ctx in root.iter('context'):
        name = ctx.findtext('name')
        for msg in ctx.iter('message'):
            tr = msg.find('translation')
            if tr is None or tr.get('type') != 'unfinished':
                continue
            src = msg.findtext('source')
            text = table.get((name, src), table.get(('*', src)))
            if text is None:
                left += 1
                continue
            tr.text = text
            del tr.attrib['type']
            filled += 1
    tree.write(ts, encoding='utf-8', xml_declaration=True)
    sys.stderr.write('filled %d, still unfinished %d\n' % (filled, left))
    return 0


if __name__ == '__main__':
    sys.exit(main())
