-- The stock of a product: the sum of its lines' stock changes rounded to 6 decimals, null without
-- lines. In one warehouse, or in all of them for a null warehouse; up to and including a day when
-- p_datum is given, and without the lines of one document when p_fejid is given. Set-returning SQL
-- functions, so that the planner inlines them into the calling statement and reads the sum from the
-- stock index as a sub-select of its own would. The warehouse is a range rather than an "is null or"
-- so that it stays a condition of the index when the caller passes a column.
-- KESZLETEK gives the same stock, without a day, for every pair of some products and warehouses
-- that has lines, in one pass over the stock index instead of a look-up per pair. The planner
-- inlines it only when its arrays come from columns (a lateral call), not from sub-selects.
create or replace function KESZLET(p_termekid integer, p_raktarid integer, p_datum timestamptz default null,
                                   p_fejtipus char(1) default null, p_fejid integer default null)
returns table (KESZLET numeric) language sql stable as $$
    select round(sum(bt.KESZLETVALTOZAS), 6) from BIZTETEL bt
    where bt.TERMEKID = p_termekid
      and bt.RAKTARID between coalesce(p_raktarid, -2147483648) and coalesce(p_raktarid, 2147483647)
      and (p_datum is null or bt.DATUM <= p_datum)
      and (p_fejid is null or bt.FEJTIPUS <> p_fejtipus or bt.FEJID <> p_fejid)
$$;
GO
create or replace function KESZLET(p_termekid integer)
returns table (KESZLET numeric) language sql stable as $$
    select k.KESZLET from KESZLET(p_termekid, null) k
$$;
GO
create or replace function KESZLETEK(p_termekids integer[], p_raktarids integer[], p_fejtipus char(1) default null,
                                     p_fejid integer default null)
returns table (TERMEKID integer, RAKTARID integer, KESZLET numeric) language sql stable as $$
    select bt.TERMEKID, bt.RAKTARID, round(sum(bt.KESZLETVALTOZAS), 6) from BIZTETEL bt
    where bt.TERMEKID = any(p_termekids) and bt.RAKTARID = any(p_raktarids)
      and (p_fejid is null or bt.FEJTIPUS <> p_fejtipus or bt.FEJID <> p_fejid)
    group by bt.TERMEKID, bt.RAKTARID
$$;
GO
