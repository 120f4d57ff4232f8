#!/usr/bin/python3
"""Prints a table as python3-dbfread reads it, one canonical line per item, for the
interoperability test: the field names, every live record, the deleted records, and each
record's raw _NullFlags and varchar bytes (dbfread returns them without decoding them)."""
import datetime
import decimal
import sys

import dbfread


def show(value):
    if value is None:
        return 'None'
    if isinstance(value, bytes):
        return 'hex:' + value.hex()
    if isinstance(value, (datetime.date, datetime.datetime)):
        return value.isoformat()
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, decimal.Decimal):
        return str(value.normalize()) if value != 0 else '0'
    return ''.join(c if c.isprintable() else '\\x%02x' % ord(c) for c in str(value))


table = dbfread.DBF(sys.argv[1], char_decode_errors='strict')
print('fields: ' + ','.join(table.field_names))
print('count: %d' % len(table))
for record in table:
    print('record: ' + '|'.join(show(v) for v in record.values()))
for record in table.deleted:
    print('deleted: ' + '|'.join(show(v) for v in record.values()))
